// Shell completion, answered by the program from its own catalogue: the
// completion script hands over the words of the command line as typed
// (COMP_WORDS, word 0 the command) and the index of the word under the
// cursor, and gets back the words that may stand there, one per line, each
// quoted for the shell so that it comes back as one word:
//
//   zintaro-convert Linear ca|        -> cable\'s\ length\ \[UK\]  cable\'s\ length\ \[US\]
//   zintaro-convert Linear верс|      -> verst\ \[верста\]\ \{RUS\}
//   zintaro-convert --|               -> --batch --decimal-mark --help --list --version --
//
// A name is offered when what is typed is the start of it (any case); when
// no name starts so, when it is the start of one of its parts ("верс").
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The catalogue must have been built. A word under the cursor past the last
// one typed is an empty word.
std::vector<std::string> Completions(
    std::size_t cursor, const std::vector<std::string_view> &words);

// --complete CURSOR WORD...: the completion scripts' question, never typed
// by a user (and so not in --help), answered on out one word a line. args:
// the arguments after the program's name, "--complete" first. Builds the
// catalogue; returns an ExitCode.
int AnswerCompletion(const std::vector<std::string_view> &args, std::FILE *out, std::FILE *err);

// A word as the shell reads it back: every byte but letters, digits, non-ASCII
// bytes, -_.,+/%@ and an '=' after the first escaped with a backslash. "cable's length [UK]" ->
// cable\'s\ length\ \[UK\]
std::string ShellWord(std::string_view text);

// What a word typed on a command line stands for, so far as it is typed:
// backslashes, '...' and "..." taken away, an open quote allowed.
// 'cable'\''s -> cable's;  metre\ \[ -> metre [
std::string Unquoted(std::string_view typed);

} // namespace cli
