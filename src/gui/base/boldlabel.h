#pragma once
#include <QLabel>

// A label in the bold face of the window's font: the headings of panels and frames.
QLabel* BoldLabel(const QString& text, QWidget* parent = nullptr);
