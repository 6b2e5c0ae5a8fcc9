// Runs before main in a program made for node: the C library's environment
// becomes the process's, as a native program would see it (the loader's own
// stands in for a browser's otherwise). Plain ES5: the minifier that follows
// the link knows no newer syntax.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
    var names = Object.keys(process.env);
    for (var i = 0; i < names.length; i++)
        ENV[names[i]] = process.env[names[i]];
});
