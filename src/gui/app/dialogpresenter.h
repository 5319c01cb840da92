#pragma once
#include "core/base/dialogkinds.h"

#include <QString>
#include <QStringList>

class QWidget;
class TCustomDialogForm;

// Puts every message box and question of the program before the user, modally on the screen;
// tests hand in one that answers from a script.
class TDialogPresenter
{
public:
    virtual ~TDialogPresenter() = default;
    virtual TDialogButton Present(TCustomDialogForm& dialog);
    // The file to open (an existing one) or to save to (asking before replacing one); empty when
    // the user cancels.
    virtual QString AskFileName(QWidget* parent, bool save, const QString& proposed,
                                const QString& filter);
    // A text the user types (proposed given), or with items one of them to choose; empty when
    // the user cancels.
    virtual QString AskText(QWidget* parent, const QString& label, const QString& proposed,
                            const QStringList& items = {});
};
