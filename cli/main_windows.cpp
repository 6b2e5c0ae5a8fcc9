// zintaro-convert's entry on Windows. The C run-time's defaults would change
// what the converter reads and writes, so they are undone first:
// - standard input, output and error in text mode write LF as CR LF, turn an
//   input CR LF into LF (so "1\r" would convert) and stop reading at a 0x1A
//   byte: all three are switched to binary mode;
// - narrow arguments come in the ANSI code page, where the Cyrillic unit
//   names arrive as question marks: the wide ones are taken and converted to
//   UTF-8;
// - a console shows the output in its own code page: while the converter
//   runs, it shows UTF-8, and gets its old code page back at the end.
#include "cli/convert_main.h"

#include <cstdlib>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

// Only the string and console services: this layer knows no windows.
// windef.h first: the others build on its types.
#include <windef.h>

#include <winbase.h>
#include <winnls.h>
// wincon.h takes the length of a font name from wingdi.h; nothing else of it is used.
#include <wingdi.h>

#include <wincon.h>

namespace {

UINT SavedConsoleCodePage = 0;

void RestoreConsoleCodePage()
{
    SetConsoleOutputCP(SavedConsoleCodePage);
}

void ConsoleInUtf8()
{
    if (!_isatty(1) && !_isatty(2))
        return;
    SavedConsoleCodePage = GetConsoleOutputCP();
    if (SavedConsoleCodePage != 0 && SavedConsoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit(RestoreConsoleCodePage);
}

// A lone surrogate (which no file name or typed text holds) becomes U+FFFD,
// so such an argument matches no name and is no number.
std::string Utf8(const wchar_t *text)
{
    const auto length = static_cast<int>(std::wcslen(text));
    if (length == 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, converted.data(), size, nullptr, nullptr);
    return converted;
}

} // namespace

int wmain(int argc, wchar_t **wideArgv)
{
    for (const int fd : { 0, 1, 2 })
        _setmode(fd, _O_BINARY); // fails harmlessly for a stream the process lacks
    ConsoleInUtf8();

    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i)
        arguments.push_back(Utf8(wideArgv[i]));
    std::vector<char *> argv;
    for (auto &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return cli::ConvertMain(argc, argv.data());
}
