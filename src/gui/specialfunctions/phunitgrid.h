#pragma once
#include "core/specialfunctions/unitpicture.h"

#include <QWidget>

// The pixel grid of the unit symbol editor: one cell per pixel of a picture, drawn black with the
// left mouse button, erased with Ctrl held.
class TPhUnitGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CellWidth = 13;
    static constexpr int CellHeight = 12;

    explicit TPhUnitGrid(QWidget* parent = nullptr);

    // The picture drawn on; the grid shows it and changes it.
    void SetPicture(TUnitPicture* picture);
    QSize sizeHint() const override;

    // The cell at a point of the widget; false outside the grid.
    static bool CellAt(const QPoint& pos, int& row, int& col);

signals:
    // A pixel was changed by hand.
    void PixelChanged();
    // The mouse is over this cell (0-based).
    void CellHovered(int row, int col);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Gives the pixel of the cell the drawing colour: white while Ctrl is held, else black.
    void Paint(int row, int col, Qt::KeyboardModifiers modifiers);

    TUnitPicture* FPicture = nullptr;
    bool FInDraw = false;
    int FLastRow = -1, FLastCol = -1;
};
