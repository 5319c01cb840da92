/*
 * Shows a unit picture as a grid of cells and lets the mouse change its pixels. The picture
 * belongs to the caller, who must keep it alive while it is set. A left press starts a stroke and
 * moves continue it; both go through Paint, which changes the picture and reports it.
 */
#include "gui/specialfunctions/phunitgrid.h"

#include <QMouseEvent>
#include <QPainter>

TPhUnitGrid::TPhUnitGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("grdPic"));
    setAccessibleName(tr("Picture of Physical Unit"));
    setAccessibleDescription(tr("Pixel grid of 24 by 16 pixels: the left mouse button draws, "
                                "with Ctrl held it erases"));
    setFixedSize(sizeHint());
    // With tracking on, moves arrive without a pressed button too, so CellHovered follows the
    // mouse.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void TPhUnitGrid::SetPicture(TUnitPicture* picture)
{
    FPicture = picture;
    update();
}

QSize TPhUnitGrid::sizeHint() const
{
    // For 24 by 16 cells this is 313 by 193; the extra pixel holds the last border lines.
    return {TUnitPicture::Width * CellWidth + 1, TUnitPicture::Height * CellHeight + 1};
}

bool TPhUnitGrid::CellAt(const QPoint& pos, int& row, int& col)
{
    // Integer division rounds toward zero, so x = -5 would otherwise count as column 0.
    if (pos.x() < 0 || pos.y() < 0)
        return false;
    col = pos.x() / CellWidth;
    row = pos.y() / CellHeight;
    return col < TUnitPicture::Width && row < TUnitPicture::Height;
}

void TPhUnitGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    for (int row = 0; row < TUnitPicture::Height; ++row)
        for (int col = 0; col < TUnitPicture::Width; ++col) {
            const QRect cell(col * CellWidth, row * CellHeight, CellWidth, CellHeight);
            if (FPicture && FPicture->Black(row, col))
                painter.fillRect(cell, Qt::black);
            // Drawn after the fill, so that the border stays visible on black cells.
            painter.drawRect(cell);
        }
}

void TPhUnitGrid::Paint(int row, int col, Qt::KeyboardModifiers modifiers)
{
    const bool black = !(modifiers & Qt::ControlModifier);
    // A pixel that already has the colour causes neither a repaint nor a signal.
    if (!FPicture || FPicture->Black(row, col) == black)
        return;
    FPicture->SetBlack(row, col, black);
    update(QRect(col * CellWidth, row * CellHeight, CellWidth + 1, CellHeight + 1));
    emit PixelChanged();
}

void TPhUnitGrid::mousePressEvent(QMouseEvent* event)
{
    int row = 0, col = 0;
    if (!CellAt(event->position().toPoint(), row, col))
        return;
    FLastRow = row;
    FLastCol = col;
    if (event->button() == Qt::LeftButton) {
        FInDraw = true;
        Paint(row, col, event->modifiers());
    }
    emit CellHovered(row, col);
}

void TPhUnitGrid::mouseMoveEvent(QMouseEvent* event)
{
    int row = 0, col = 0;
    // Moves inside the last cell end here, so it is not painted or announced again.
    if (!CellAt(event->position().toPoint(), row, col) || (row == FLastRow && col == FLastCol))
        return;
    FLastRow = row;
    FLastCol = col;
    // A release outside the widget may have gone unseen.
    if (FInDraw && !(event->buttons() & Qt::LeftButton))
        FInDraw = false;
    if (FInDraw)
        Paint(row, col, event->modifiers());
    emit CellHovered(row, col);
}

void TPhUnitGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FInDraw = false;
}
