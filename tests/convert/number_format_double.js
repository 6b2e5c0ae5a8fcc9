// Stands in for the host's number format in the WebAssembly build of the
// convert tests, so that the locale rows need no particular locale data:
// the separators of the locales the rows name, nothing for any other.
Module['numberFormat'] = function (tag) {
    var marks = { 'de-DE': ',', 'en-US': '.' };
    return Object.prototype.hasOwnProperty.call(marks, tag) ? marks[tag] : null;
};
