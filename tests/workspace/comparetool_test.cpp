// What the comparison says of itself, in the status bar and above its list.
#include "core/workspace/comparetool.h"

#include <gtest/gtest.h>

TEST(CompareTool, CountsReadAsSentencesInTheSingularAndThePlural)
{
    const QString source = QStringLiteral("the template meter.qtf");
    const std::pair<int, const char*> cases[] = {
        {0, "No setting differs from the template meter.qtf"},
        {1, "One setting differs from the template meter.qtf"},
        {12, "12 settings differ from the template meter.qtf"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(TCompareTool::DifferText(count, source), QLatin1String(text)) << count;
}
