// The table tests' one parameter: TAVLEN_TABLE_LAYOUT=lazy runs every case under RVLazyLayout,
// anything else under the layout the editor chooses by itself.

#include "TRichViewEdit.h"

#include <gtest/gtest.h>

namespace {

class TableLayoutChoice : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (qEnvironmentVariable("TAVLEN_TABLE_LAYOUT") == QLatin1String("lazy"))
            TRichViewEdit::setLayoutChoice(TRichViewEdit::LayoutChoice::AlwaysLazy);
    }
};

const auto *const registered = ::testing::AddGlobalTestEnvironment(new TableLayoutChoice);

} // namespace
