#pragma once
// What a message or question to the user shows and what the user answers with; the dialogs that
// put it before the user are the window's.
#include <set>

enum TDialogIcon
{
    diNone,
    diWarning,
    diQuestion,
    diError,
    diInformation
};
enum TDialogButton
{
    dbOK,
    dbYes,
    dbNo,
    dbAbort,
    dbRetry,
    dbCancel
};
using TDialogButtons = std::set<TDialogButton>;
