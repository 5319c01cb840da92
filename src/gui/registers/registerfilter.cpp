/*
 * Decides which rows of the register model the grid shows: the row's visible flag is tested first,
 * then the pattern is searched for in its filter text.
 */
#include "gui/registers/registerfilter.h"
#include "gui/registers/registermodel.h"

void TRegisterFilter::SetPattern(const QString& pattern)
{
    // An empty pattern becomes ".", which matches a text with at least one character.
    FExpression = QRegularExpression(pattern.isEmpty() ? QStringLiteral(".") : pattern,
                                     QRegularExpression::CaseInsensitiveOption);
    invalidateFilter();
}

bool TRegisterFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!index.data(TRegisterModel::VisibleRole).toBool())
        return false;
    if (!FExpression.isValid())
        return true;
    const QString subject = index.data(TRegisterModel::FilterTextRole).toString();
    return FExpression.match(subject.isEmpty() ? FExpression.pattern() : subject).hasMatch();
}
