#pragma once
// The findings of the releasing-module check: one entry per releasing output that is wrongly
// configured, with its loop and address (-1 while unknown) and the message.

#include <QString>
#include <vector>

namespace zel {

struct TRELError {
    int m_nloop = -1;
    int m_nAddress = -1;
    QString m_strErrorMsg;
};

struct TRELErrors {
    // Releasing outputs that belong to no correlation group.
    std::vector<TRELError> m_listNoCoorelation;
    // Releasing outputs that belong to no group whose reset mode is Restore.
    std::vector<TRELError> m_listCoorelationWrong;
};

} // namespace zel
