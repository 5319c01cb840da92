/*
 * Rewrites one standard-error line with a worker's name and percentage; the worker itself serves
 * as the bar, so no separate object is made or freed.
 */
#include "cliprogress.h"
#include "core/workers/modbusthr.h"

#include <cstdio>
#include <unistd.h>

TCliProgress::TCliProgress() : FTerminal(isatty(STDERR_FILENO)) {}

QObject* TCliProgress::CreateBar(TModbusThr* worker, QObject*, const TProgressAppear&)
{
    return worker;
}

void TCliProgress::SetPosition(QObject* bar, double percent)
{
    if (FTerminal)
        std::fprintf(stderr, "\r%s: %3.0f%%", qPrintable(static_cast<TModbusThr*>(bar)->ThreadName()), percent);
}

void TCliProgress::RemoveBar(QObject*)
{
    if (FTerminal)
        std::fprintf(stderr, "\r\033[K");
}
