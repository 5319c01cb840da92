#pragma once
// Pictures saved by the window (the live values' plot, a unit symbol) as whole files: a full
// disk leaves an older file of the name as it was.
#include <QImage>
#include <QString>

// Empty on success, else why the picture was not saved.
QString SaveImageFile(const QString& path, const QImage& image, const char* format);
