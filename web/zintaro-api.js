// Zintaro's converter for pages and for node: the same digits as the
// desktop program, from the same core compiled to WebAssembly.
//
//   const zintaro = await Zintaro.load();
//   zintaro.convert(3, 0, 33, '1') -> { text: '0.77755905511811', swap: true,
//                                       warning: false, error: null }
//
// A page loads zintaro-core.js and this file as scripts (the global Zintaro);
// node requires this file. The .wasm is looked up beside zintaro-core.js.
(function (root, define) {
    'use strict';
    if (typeof module === 'object' && module.exports)
        module.exports = define(require('./zintaro-core.js'), true);
    else
        root.Zintaro = define(root.createZintaroCore, false);
})(typeof self !== 'undefined' ? self : this, function (createCore, inNode) {
    'use strict';

    var HasText = 1, HasSwap = 2, SwapOn = 4, RangeWarning = 8, HasError = 16;
    var encoder = new TextEncoder();

    // An index as the batch protocol takes it: a 32-bit integer. Outside the
    // catalogue it is no error: the routine then converts nothing or answers
    // "Error!", as the desktop program does.
    function checkIndex(value, what) {
        if (typeof value !== 'number' || !Number.isInteger(value))
            throw new TypeError(what + ' must be an integer, not ' + String(value));
        if (value < -2147483648 || value > 2147483647)
            throw new RangeError(what + ' must fit 32 bits, not ' + value);
    }

    function wrap(core) {
        core._zintaro_start();

        function convert(measure, inUnit, outUnit, text) {
            checkIndex(measure, 'measure');
            checkIndex(inUnit, 'inUnit');
            checkIndex(outUnit, 'outUnit');
            if (typeof text !== 'string')
                throw new TypeError('text must be a string, not ' + typeof text);
            var bytes = encoder.encode(text);
            var at = core._malloc(bytes.length + 1);
            if (!at)
                throw new RangeError('text too long to convert');
            try {
                core.HEAPU8.set(bytes, at);
                var bits = core._zintaro_convert(measure, inUnit, outUnit, at, bytes.length);
            } finally {
                core._free(at);
            }
            return {
                text: bits & HasText ? core.UTF8ToString(core._zintaro_result_text()) : null,
                swap: bits & HasSwap ? (bits & SwapOn) !== 0 : null,
                warning: (bits & RangeWarning) !== 0,
                error: bits & HasError ? core.UTF8ToString(core._zintaro_result_error()) : null,
            };
        }

        // The measures in their order, each with its units in theirs: the
        // positions are the indices convert takes.
        function units() {
            var measures = [];
            for (var m = 0, mc = core._zintaro_measure_count(); m < mc; m++) {
                var names = [];
                for (var u = 0, uc = core._zintaro_unit_count(m); u < uc; u++)
                    names.push(core.UTF8ToString(core._zintaro_unit_name(m, u)));
                measures.push({ name: core.UTF8ToString(core._zintaro_measure_name(m)), units: names });
            }
            return measures;
        }

        return {
            convert: convert,
            units: units,
            // The separator every text is read and written with: the host
            // locale's at load, or the one given to load.
            get decimalMark() {
                return String.fromCharCode(core._zintaro_decimal_mark());
            },
        };
    }

    // options.decimalMark: one ASCII character instead of the locale's.
    // options.locateFile(name): where the .wasm lies, for a page that keeps
    // it elsewhere.
    function load(options) {
        options = options || {};
        var mark = options.decimalMark;
        if (mark !== undefined && (typeof mark !== 'string' || mark.length !== 1 || mark.charCodeAt(0) >= 0x80))
            return Promise.reject(new RangeError('decimalMark must be one ASCII character, not ' + String(mark)));
        var settings = {};
        if (options.locateFile)
            settings.locateFile = options.locateFile;
        // node's fetch cannot read a file path, which the loader would try:
        // the module's bytes are handed over instead.
        if (inNode && !settings.locateFile)
            settings.wasmBinary = require('fs').readFileSync(require('path').join(__dirname, 'zintaro-core.wasm'));
        return createCore(settings).then(function (core) {
            var api = wrap(core);
            if (mark !== undefined)
                core._zintaro_set_decimal_mark(mark.charCodeAt(0));
            return api;
        });
    }

    return { load: load };
});
