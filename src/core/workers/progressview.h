#pragma once
#include <QObject>

class TModbusThr;

// The look of a worker's progress bar.
// The look of a worker's progress bar; colours as 0xRRGGBB (the core has no colour type).
struct TProgressAppear
{
    quint32 ColorFrom = 0xFFFF9F;
    quint32 ColorTo = 0xFF8000;
    bool ValueVisible = true;
    quint32 ValueColorProgress = 0x000000;
    quint32 ValueColor = 0x000000;
    int ValueSize = -9;
};

// Shows the progress of workers. The GUI installs one that draws progress bars in the window;
// the command line one that prints to the terminal. It lives on the GUI thread: workers reach it
// by synchronous calls.
class TProgressView : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Makes a bar for the worker inside parent (a widget, for the GUI); returns it.
    virtual QObject* CreateBar(TModbusThr* worker, QObject* parent, const TProgressAppear& appear) = 0;
    virtual void SetPosition(QObject* bar, double percent) = 0;
    // Places the bar at a rectangle of its parent instead of filling it.
    virtual void SetRect(QObject* bar, int left, int top, int width, int height) = 0;
    virtual void RemoveBar(QObject* bar) = 0;
};

// Installs the view workers report to; nullptr: no bars.
void InstallProgressView(TProgressView* view);
TProgressView* InstalledProgressView();
