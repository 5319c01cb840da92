#pragma once
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class TAppSettings;
class TApplyTemplateTool;
class TPortActivity;
class TUserQuestions;

// "Apply a template to every device of its type...": the lines to work on, the template, and a
// row for each device with what became of it. The apply tool does the work.
class TApplyTemplateForm : public QDialog
{
    Q_OBJECT
public:
    TApplyTemplateForm(int comNumber, TAppSettings& settings, TPortActivity& ports,
                       TUserQuestions& questions, QWidget* parent = nullptr);

    TApplyTemplateTool& Tool() const { return *FTool; }

private:
    void Apply();

    TUserQuestions& FQuestions;
    TApplyTemplateTool* FTool;
    QListWidget* FLines;
    QPushButton* FApply;
    QLabel* FState;
    QTableView* FResults;
};
