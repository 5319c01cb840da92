#pragma once
#include <QWidget>

class QToolButton;

// A panel with a caption bar that folds its content away and back.
class TCategoryPanel : public QWidget
{
    Q_OBJECT
public:
    TCategoryPanel(const QString& caption, QWidget* content, QWidget* parent = nullptr);

    QString Caption() const;
    QWidget* Content() const { return FContent; }
    bool Collapsed() const;
    void SetCollapsed(bool collapsed);
    QToolButton* CaptionButton() const { return FCaption; }

private:
    QToolButton* FCaption;
    QWidget* FContent;
};
