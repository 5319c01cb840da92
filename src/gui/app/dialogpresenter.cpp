#include "app/dialogpresenter.h"

namespace {
class TScreenPresenter : public TDialogPresenter
{
public:
    TDialogButton Present(TCustomDialogForm& dialog) override { return dialog.RunModal(); }
};

TScreenPresenter screenPresenter;
TDialogPresenter* installed = nullptr;
} // namespace

void InstallDialogPresenter(TDialogPresenter* presenter)
{
    installed = presenter;
}

TDialogPresenter& DialogPresenter()
{
    return installed ? *installed : screenPresenter;
}
