#pragma once
#include "core/workers/progressview.h"

// Worker progress on the terminal: one line per worker, rewritten in place. Silent when
// standard error is not a terminal.
class TCliProgress : public TProgressView
{
public:
    TCliProgress();
    QObject* CreateBar(TModbusThr* worker, QObject* parent, const TProgressAppear& appear) override;
    void SetPosition(QObject* bar, double percent) override;
    void SetRect(QObject*, int, int, int, int) override {}
    void RemoveBar(QObject* bar) override;

private:
    bool FTerminal;
};
