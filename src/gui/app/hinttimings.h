#pragma once
#include <QObject>

// Keeps a widget's hint on screen for 12 seconds (the platform's default is shorter than a long
// hint needs to be read). The delay before a hint shows is the styles' part.
class THintTimings : public QObject
{
    Q_OBJECT
public:
    static constexpr int DisplayMs = 12000;
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
