#pragma once

#include <string>

// Names each case of a table-driven test after the name in its row.
struct CaseName
{
    template <typename TestParamInfo>
    std::string operator() (const TestParamInfo& testCase) const
    {
        return testCase.param.name;
    }
};
