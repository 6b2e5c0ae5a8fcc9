// zintaro-convert: the converter's results without the window.
//
//   zintaro-convert Linear "metre [m]" "foot [ft]" 1   -> 3.28083989501312
//   zintaro-convert linear m ft 1                      -> the same: loose names
//   zintaro-convert ft m 3                             -> 0.9144: the one measure with both
//   zintaro-convert 6 2 0 -1                           -> -274.75, "Out of range!" on stderr
//   zintaro-convert --batch < cases.tsv                -> one JSON object per line
#include "catalogue/catalogue.h"
#include "cli/batch.h"
#include "cli/commands.h"
#include "cli/complete.h"
#include "cli/convert_main.h"
#include "cli/exit_codes.h"
#include "cli/options.h"
#include "convert/number_text.h"
#include "resources/product.h"

#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

int Run(const std::vector<std::string_view> &args)
{
    if (!args.empty() && args[0] == "--complete")
        return cli::AnswerCompletion(args, stdout, stderr);
    const cli::ParsedOptions parsed = cli::ParseOptions(args);
    if (!parsed.Found)
        return cli::UsageError(stderr, parsed.Message);
    const cli::Options &options = *parsed.Found;

    // The separator of the user's numeric locale, as the window program reads it.
    convert::LoadNumberFormat();
    if (options.DecimalMark) {
        const std::string problem
            = cli::DecimalMarkProblem(*options.DecimalMark, convert::DecimalMark);
        if (!problem.empty())
            return cli::UsageError(stderr, problem);
    }
    if (options.Help) {
        cli::PrintHelp(stdout);
        return cli::Finish(cli::ExitSuccess, stdout, stderr);
    }
    if (options.Version) {
        std::printf("zintaro-convert %s\n", product::Version);
        return cli::Finish(cli::ExitSuccess, stdout, stderr);
    }
    if (options.List && options.Batch)
        return cli::UsageError(stderr, "--list and --batch exclude each other");

    catalogue::BuildCatalogue();
    if (options.List)
        return cli::ListCatalogue(options.Operands, stdout, stderr);

    if (options.DecimalMark)
        convert::DecimalMark = *options.DecimalMark;
    if (options.Batch) {
        if (!options.Operands.empty())
            return cli::UsageError(
                stderr, "--batch reads its cases from standard input, not from arguments");
        std::fflush(stdout);
        return cli::RunBatch(0, 1, 2);
    }
    return cli::ConvertOne(options.Operands, stdout, stderr);
}

} // namespace

int cli::ConvertMain(int argc, char **argv)
{
    try {
        return Run(std::vector<std::string_view>(argv + (argc > 0 ? 1 : 0), argv + argc));
    } catch (const std::bad_alloc &) {
        std::fputs("zintaro-convert: out of memory\n", stderr);
        return cli::ExitSystem;
    }
}
