/*
 * Stacks a caption button above a content widget and hides or shows the content. The button's
 * checked state is the record of whether the panel is open; SetCollapsed keeps the arrow and the
 * content in step with it.
 */
#include "gui/specialfunctions/categorypanel.h"

#include <QToolButton>
#include <QVBoxLayout>

TCategoryPanel::TCategoryPanel(const QString& caption, QWidget* content, QWidget* parent)
    : QWidget(parent), FCaption(new QToolButton), FContent(content)
{
    FCaption->setText(caption);
    FCaption->setCheckable(true);
    FCaption->setChecked(true);
    FCaption->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FCaption->setArrowType(Qt::DownArrow);
    FCaption->setAutoRaise(true);
    FCaption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont font = FCaption->font();
    font.setBold(true);
    FCaption->setFont(font);
    FCaption->setStyleSheet(QStringLiteral("QToolButton { text-align: left; }"));
    connect(FCaption, &QToolButton::toggled, this, [this](bool open) { SetCollapsed(!open); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout makes both widgets children of the panel, which then deletes them.
    layout->addWidget(FCaption);
    layout->addWidget(FContent);
}

QString TCategoryPanel::Caption() const
{
    return FCaption->text();
}

bool TCategoryPanel::Collapsed() const
{
    return !FCaption->isChecked();
}

void TCategoryPanel::SetCollapsed(bool collapsed)
{
    // A change here emits toggled, which calls SetCollapsed again; that inner call finds the state
    // already set, so it goes no deeper.
    FCaption->setChecked(!collapsed);
    FCaption->setArrowType(collapsed ? Qt::RightArrow : Qt::DownArrow);
    FContent->setVisible(!collapsed);
}
