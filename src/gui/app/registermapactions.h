#pragma once
// File > Import register map... and Export register map...: the user's own device types made
// from register maps in CSV and written back. Every question goes through the presenter and the
// tools' questions; a refused file is shown with its line and reason, success goes to the log.
#include <QObject>

class QWidget;
class TDialogPresenter;
class TUserQuestions;

class TRegisterMapActions : public QObject
{
    Q_OBJECT
public:
    TRegisterMapActions(QWidget* owner, TUserQuestions& questions, TDialogPresenter& presenter);

    // Asks for the file and the type's name, then imports; true when a type was made.
    bool Import();
    // Asks for one of the user's types and the file, then exports; true when it was written.
    bool Export();

private:
    QWidget* FOwner;
    TUserQuestions& FQuestions;
    TDialogPresenter& FPresenter;
};
