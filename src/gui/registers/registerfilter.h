#pragma once
#include <QRegularExpression>
#include <QSortFilterProxyModel>

// The grid's filter: registers that exist and are not hidden, whose address, name and range
// match the regular expression typed (ignoring case). An expression that is not valid (yet, while
// it is typed) shows every register.
class TRegisterFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetPattern(const QString& pattern);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QRegularExpression FExpression{QStringLiteral(".")};
};
