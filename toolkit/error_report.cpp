// The default error report, the same on every backend: the text by the
// report's rule, in the backend's error box.
#include "toolkit/error_report.h"

#include "runtime/errors.h"
#include "toolkit/application.h"

namespace toolkit {

std::string ErrorReportText(const std::string &message)
{
    return rtl::ReportText(message);
}

void ReportError(const std::string &message)
{
    ShowErrorBox(nullptr, ErrorReportText(message), ApplicationTitle());
}

void ReportError(const std::exception &error)
{
    ReportError(std::string(error.what()));
}

} // namespace toolkit
