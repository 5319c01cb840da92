#pragma once
#include "core/workers/progressview.h"

// Worker progress as bars inside the window: a bar fills the widget the worker names (a tree
// cell, a frame) until it is placed at a rectangle of it.
class TGuiProgress : public TProgressView
{
    Q_OBJECT
public:
    using TProgressView::TProgressView;
    QObject* CreateBar(TModbusThr* worker, QObject* parent, const TProgressAppear& appear) override;
    void SetPosition(QObject* bar, double percent) override;
    void SetRect(QObject* bar, int left, int top, int width, int height) override;
    void RemoveBar(QObject* bar) override;
};
