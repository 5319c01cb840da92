/*
 * Keeps a cache of a device's registers as grid rows: InitRegisters and FillRow copy texts and
 * flags out of the registers, and data() answers mainly from that copy. An edit reaches setData as
 * a raw value, goes into the register, refreshes its row and is announced by Edited. The rows hold
 * plain pointers into the device, which the shared pointer keeps alive; if the device's registers
 * are replaced, InitRegisters has to run again before the rows are used.
 */
#include "gui/registers/registermodel.h"
#include "core/base/deviceconventions.h"
#include "core/app/appsettings.h"
#include "gui/base/icons.h"
#include "gui/base/palettecolors.h"
#include "core/model/device.h"
#include "core/model/opstatus.h"
#include "core/model/regtexts.h"
#include "gui/registers/valueeditors.h"

#include <QApplication>
#include <QFont>
#include <QTextDocument>
#include <QIcon>
#include <QPalette>
#include <algorithm>

namespace {
// The kinds the grid has an editor for are those of the editor registry.
bool editable(const TRegister& reg)
{
    return ValueEditorKind(reg.Editor) != nullptr && !reg.IsReadOnly();
}

int iconOf(const TRegister& reg)
{
    // Relies on the order of the editor values: evtCategory and those before it get this icon,
    // whether or not the register is read-only.
    if (reg.Editor <= evtCategory)
        return icoRegNoEditor;
    if (reg.IsReadOnly())
        return icoRegReadOnly;
    return reg.RegsToReadTypeID.empty() ? icoRegEditable : icoRegWithDependents;
}

// The last bus operation failed, or a readable register was never read.
bool failed(const TRegister& reg)
{
    return (reg.LastOpStatus >= 0 && reg.LastOpStatus != mbsDone) ||
           (reg.LastOpStatus < 0 && !reg.IsWriteOnly());
}
} // namespace

TRegisterModel::TRegisterModel(TAppSettings& settings, QObject* parent)
    : QAbstractTableModel(parent), FSettings(settings)
{
}

TRegisterModel::~TRegisterModel() = default;

void TRegisterModel::InitRegisters(std::shared_ptr<TDevice> device)
{
    // The reset encloses the whole exchange, as views must not use indexes into the old rows. The
    // rows go before the old device is released, because they point into it.
    beginResetModel();
    FRows.clear();
    FDevice = std::move(device);
    if (FDevice) {
        // Pointers are sorted, not the registers, so the device's list stays as it is. Registers
        // with the same ID keep their order in that list.
        std::vector<TRegister*> regs;
        const TRegisters& all = FDevice->Regs();
        for (int i = 0; i < all.Count(); ++i)
            regs.push_back(&all.Items(i));
        // Catalogue order; the device's own list keeps the order its requests go in.
        std::stable_sort(regs.begin(), regs.end(),
                         [](const TRegister* a, const TRegister* b) { return a->ID < b->ID; });
        const int view = FSettings.RegsView;
        for (TRegister* reg : regs) {
            // A register skipped here gets no row until the next InitRegisters. A hidden one does
            // get a row, with Visible false, so a later refill can bring it into view.
            if (reg->IsReadOnly() && !FSettings.ShowReadOnlyRegs)
                continue;
            if (!reg->InView(view))
                continue;
            TRow row;
            row.Reg = reg;
            row.Text = RegisterAddressText(*reg);
            row.Name = reg->Name;
            row.Icon = iconOf(*reg);
            FillRow(row);
            FRows.push_back(std::move(row));
        }
        // Bands count visible rows, so a hidden register does not break the pattern: visible rows
        // 0 to 2 are tinted, 3 to 5 plain, 6 to 8 tinted again.
        int visible = 0;
        for (TRow& row : FRows)
            if (row.Visible)
                row.Tinted = (visible++ / 3) % 2 == 0;
    }
    endResetModel();
}

// Refreshes what can change along with the values; the address text, name and icon stay as
// InitRegisters set them.
void TRegisterModel::FillRow(TRow& row)
{
    TRegister& reg = *row.Reg;
    row.Visible = reg.Exists && !reg.IsHidden();
    row.Range = RangeText(reg);
    QString error;
    // A value that cannot be put into text shows the reason in its cell, whereas a unit that fails
    // is left blank.
    if (!reg.TryRawToStr(reg.CurrentRawValue(), true, &row.Value, &error))
        row.Value = error;
    if (!reg.TryGetValueUnit(&row.Unit, &error))
        row.Unit.clear();
    row.Changed = reg.Changed();
}

void TRegisterModel::UpdateRegNodesData()
{
    // The bands are counted anew because FillRow may have changed which rows are visible. No reset
    // is made, so the view keeps its selection.
    int visible = 0;
    for (TRow& row : FRows) {
        FillRow(row);
        if (row.Visible)
            row.Tinted = (visible++ / 3) % 2 == 0;
    }
    if (!FRows.empty())
        emit dataChanged(index(0, 0), index(int(FRows.size()) - 1, ColumnCount - 1));
}

void TRegisterModel::SetLocked(bool locked)
{
    if (FLocked == locked)
        return;
    FLocked = locked;
    // The lock alters the flags of the value column alone, so the notice covers just that column.
    if (!FRows.empty())
        emit dataChanged(index(0, colValue), index(int(FRows.size()) - 1, colValue));
}

// Takes a row of this model, not of a filter on top of it. The row of an invalid index, -1, gives
// nullptr.
TRegister* TRegisterModel::RegisterAt(int row) const
{
    return row >= 0 && row < int(FRows.size()) ? FRows[row].Reg : nullptr;
}

int TRegisterModel::RowOf(const TRegister* reg) const
{
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].Reg == reg)
            return int(i);
    return -1;
}

// Rows that the filter hides count too. The flags are those of the last fill.
bool TRegisterModel::AnyChanged() const
{
    return std::any_of(FRows.begin(), FRows.end(), [](const TRow& row) { return row.Changed; });
}

int TRegisterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FRows.size());
}

int TRegisterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QColor TRegisterModel::BandColor(bool tinted)
{
    const QColor base = QApplication::palette().color(QPalette::Base);
    if (!tinted)
        return base;
    // The dark band follows the palette with its brightness raised by a factor of 1.35; the light
    // one is a fixed colour.
    return DarkPalette() ? base.lighter(135) : QColor(232, 243, 255);
}

QColor TRegisterModel::ReadOnlyColor()
{
    // Lighter than the text, yet still readable on the row's background (about 5:1).
    const QColor text = QApplication::palette().color(QPalette::Text);
    const QColor base = QApplication::palette().color(QPalette::Base);
    // The share of the text colour in the mix: black text on a white base gives 0.38 in each
    // channel, a grey of about 97 of 255.
    const double keep = 0.62;
    return QColor::fromRgbF(float(text.redF() * keep + base.redF() * (1 - keep)),
                            float(text.greenF() * keep + base.greenF() * (1 - keep)),
                            float(text.blueF() * keep + base.blueF() * (1 - keep)));
}

QColor TRegisterModel::ChangedColor()
{
    return DarkPalette() ? QColor(0x8c, 0xb8, 0xff) : QColor(Qt::blue);
}

QColor TRegisterModel::FailedColor()
{
    // The leading :: picks the free function; without it this method would call itself.
    return ::FailedColor();
}

QVariant TRegisterModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(FRows.size()))
        return {};
    const TRow& row = FRows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case colRegister:
            return row.Text;
        case colName:
            return row.Name;
        case colValue:
            return row.Value;
        case colUnit:
            return row.Unit;
        }
        return {};
    case Qt::EditRole:
        return index.column() == colValue ? row.Value : QVariant();
    case Qt::ToolTipRole:
        // A description is text; a tooltip would take one that looks like markup for rich text.
        if (index.column() != colName || row.Reg->Desc.isEmpty())
            return {};
        return Qt::convertFromPlainText(row.Reg->Desc, Qt::WhiteSpaceNormal);
    case Qt::DecorationRole:
        return index.column() == colName ? SharedIcon(row.Icon) : QVariant();
    case Qt::BackgroundRole:
        return BandColor(row.Tinted);
    case Qt::FontRole:
        if (row.Changed) {
            QFont bold = QApplication::font();
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ForegroundRole:
        // The order sets the precedence: a failure hides the read-only colour, and that hides the
        // changed one. The status is read from the register itself, not from the row's copy.
        if (failed(*row.Reg))
            return FailedColor();
        if (row.Reg->IsReadOnly())
            return ReadOnlyColor();
        if (row.Changed)
            return ChangedColor();
        return {};
    case RegisterRole:
        return QVariant::fromValue(static_cast<void*>(row.Reg));
    case VisibleRole:
        return row.Visible;
    case FilterTextRole:
        // The separators keep a pattern from running from one part into the next by accident. With
        // ^ a pattern is tied to the address, with $ to the end of the range.
        return row.Text + QLatin1Char('~') + row.Name + QLatin1Char('~') + row.Range;
    case RangeRole:
        return row.Range;
    }
    return {};
}

bool TRegisterModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // A write with the plain edit role is refused. The test of flags() also turns away an invalid
    // index, a locked grid and a read-only register, so the row can be looked up below.
    if (role != RawValueRole || index.column() != colValue || !(flags(index) & Qt::ItemIsEditable))
        return false;
    TRow& row = FRows[index.row()];
    const TRawValue raw = value.value<TRawValue>();
    // The same value counts as taken, but sends no signal, so nobody is told of an edit.
    if (raw == row.Reg->CurrentRawValue())
        return true;
    row.Reg->SetCurrentRawValue(raw);
    FillRow(row);
    // The whole row is announced, since the bold font and the colour of a changed value span its
    // columns. Edited follows when the row is already up to date.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(ColumnCount - 1));
    emit Edited(row.Reg);
    return true;
}

Qt::ItemFlags TRegisterModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == colValue && !FLocked && editable(*FRows[index.row()].Reg))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TRegisterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case colRegister:
        return tr("Register");
    case colName:
        return tr("Name");
    case colValue:
        return tr("Value");
    case colUnit:
        return tr("Unit");
    }
    return {};
}
