// The host's number format for convert/number_format_web.cpp, linked as an
// emscripten JavaScript library. Plain ES5: the minifier that follows the
// link knows no newer syntax.
mergeInto(LibraryManager.library, {
    // The separator's character code, or 0 for the point. In a browser the
    // locale is the user's languages, asked afresh on each call so that a
    // change of language is seen; under node, the C library's locale name
    // (LC_ALL, LC_NUMERIC, LANG), as the native program reads it. A name
    // that is no language (C, POSIX, C.UTF-8, nothing at all), a language
    // the host does not know, or a separator other than one ASCII character
    // gives 0. Module.numberFormat, where set, stands in for Intl (the
    // tests' double): it takes a language tag or a list of them.
    zintaro_host_decimal_mark: function (locale) {
        var languages;
        var inNode = typeof process === 'object' && process.versions && process.versions.node;
        if (!inNode && typeof navigator === 'object' && navigator.languages && navigator.languages.length) {
            languages = Array.prototype.slice.call(navigator.languages);
        } else {
            var parts = /^([A-Za-z]{2,3})(?:_([A-Za-z]{2}|[0-9]{3}))?(?:\.[^@]*)?(?:@.*)?$/.exec(UTF8ToString(locale));
            if (!parts)
                return 0;
            languages = parts[1] + (parts[2] ? '-' + parts[2] : '');
        }
        var format = Module['numberFormat'] || function (tags) {
            if (typeof Intl !== 'object' || Intl.NumberFormat.supportedLocalesOf(tags).length === 0)
                return null;
            var pieces = new Intl.NumberFormat(tags).formatToParts(1.5);
            for (var i = 0; i < pieces.length; i++) {
                if (pieces[i].type === 'decimal')
                    return pieces[i].value;
            }
            return null;
        };
        var mark;
        try {
            mark = format(languages);
        } catch (e) {
            return 0; // a tag Intl refuses (RangeError)
        }
        if (typeof mark !== 'string' || mark.length !== 1 || mark.charCodeAt(0) >= 0x80)
            return 0;
        return mark.charCodeAt(0);
    }
});
