/*
 * Builds a label and makes its font bold, keeping family and size.
 */
#include "gui/base/boldlabel.h"

QLabel* BoldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
