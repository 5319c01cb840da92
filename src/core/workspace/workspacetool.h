#pragma once
// What every tool behind a page shares: the settings, which ports are busy, the user's questions,
// and a status line for what it did.
#include <QObject>

class TAppSettings;
class TPortActivity;
class TUserQuestions;

class TWorkspaceTool : public QObject
{
    Q_OBJECT
public:
    TWorkspaceTool(TAppSettings& settings, TPortActivity& ports, TUserQuestions& questions,
                   QObject* parent = nullptr)
        : QObject(parent), FSettings(settings), FPorts(ports), FQuestions(questions)
    {
    }

signals:
    void StatusMessage(const QString& text);

protected:
    // A worker holds the port (its end handler may still be running).
    bool IsPortBusy(int comNumber) const;

    TAppSettings& FSettings;
    TPortActivity& FPorts;
    TUserQuestions& FQuestions;
};
