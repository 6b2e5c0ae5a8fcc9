// The decimal separator on Windows: the user's default locale with the
// user's own choice of separator, read afresh on every call, so that a
// settings change shows in the next parse and format, and in every
// converter started after it. The tests change the user's separator and put
// it back afterwards.
#include "convert/number_text.h"
#include "tests/cli/convert_program.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

// Only the locale services.
#include <windef.h>

#include <winbase.h>
#include <winnls.h>

namespace {

using clitest::RunConvert;

std::wstring CurrentSeparator()
{
    wchar_t separator[16] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 16);
    return separator;
}

class UserSeparator : public testing::Test
{
protected:
    void SetUp() override { Saved = CurrentSeparator(); }
    void TearDown() override
    {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, Saved.c_str());
        convert::DecimalMark = '.';
    }
    static void Choose(const wchar_t *separator)
    {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator))
            << "cannot set the user's separator: Windows error " << GetLastError();
        ASSERT_EQ(CurrentSeparator(), separator);
    }
    std::wstring Saved;
};

TEST_F(UserSeparator, LoadFollowsEachChange)
{
    struct Row
    {
        const wchar_t *separator;
        char mark;
    };
    // Only one ASCII character fits the 8-bit texts; anything else keeps ".".
    for (const Row row :
        { Row { L",", ',' }, Row { L".", '.' }, Row { L"#", '#' }, Row { L",,", '.' },
            Row { L"\u00b7", '.' }, Row { L"\u066b", '.' }, Row { L"'", '\'' } }) {
        Choose(row.separator);
        convert::DecimalMark = '?';
        convert::LoadNumberFormat();
        EXPECT_EQ(convert::DecimalMark, row.mark)
            << "separator of " << wcslen(row.separator) << " characters, first U+" << std::hex
            << static_cast<unsigned>(row.separator[0]);
    }
}

TEST_F(UserSeparator, NextParseAndFormatUseTheNewMark)
{
    Choose(L",");
    convert::LoadNumberFormat();
    EXPECT_EQ(convert::ValueToGeneralText(convert::TextToValue("2,5")), "2,5");
    Choose(L".");
    convert::LoadNumberFormat();
    EXPECT_EQ(convert::ValueToGeneralText(convert::TextToValue("2.5")), "2.5");
    EXPECT_THROW(convert::TextToValue("2,5"), std::exception);
}

TEST_F(UserSeparator, ConverterStartsWithIt)
{
    Choose(L",");
    auto result = RunConvert({ "3", "21", "21", "1,5" });
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out, "1,5\n");
    EXPECT_EQ(RunConvert({ "--batch" }, "3\t21\t11\t-1\n").Out,
        R"({"text": "-3,2808398950", "swap": true, "warning": false, "error": null})"
        "\n");
    // The explicit mark wins over the user's.
    EXPECT_EQ(RunConvert({ "--decimal-mark", ".", "3", "21", "21", "1.5" }).Out, "1.5\n");
    Choose(L",,");
    EXPECT_EQ(RunConvert({ "3", "21", "21", "1.5" }).Out, "1.5\n");
}

} // namespace
