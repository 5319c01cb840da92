/*
 * Turns the settings' port list into a two-level Qt item model, ports above and their devices
 * below. InitComPort adds, removes or refills a port's branch, while FillPortNode and
 * FillDeviceNode turn a port or a device into stored texts and an icon, which data() then serves.
 * A device index carries the address of its port node and a port index carries null; PortOf,
 * parent() and data() tell the two levels apart by this. The nodes are held by unique_ptr, so
 * their addresses stay the same when FPorts grows or shifts. Changes of rows are made between Qt's
 * begin and end calls, so that attached views stay in step.
 */
#include "gui/devices/devicetreemodel.h"
#include "core/app/appsettings.h"
#include "gui/base/icons.h"
#include "core/modbus/lineurl.h"
#include "core/model/device.h"
#include "core/model/devinforecords.h"
#include "core/model/opstatus.h"

#include <QIcon>
#include <algorithm>

TDeviceTreeModel::TDeviceTreeModel(TAppSettings& settings, QObject* parent)
    : QAbstractItemModel(parent), FSettings(settings)
{
}

TDeviceTreeModel::~TDeviceTreeModel() = default;

void TDeviceTreeModel::InitComPorts()
{
    // The reset only empties the list. The active ports then come in one by one as ordinary row
    // insertions, so a view that listens to rowsInserted hears of each of them.
    beginResetModel();
    FPorts.clear();
    endResetModel();
    TComPorts& ports = FSettings.COMPorts();
    for (int i = 0; i < ports.Count(); ++i)
        if (ports.Items(i).Active)
            InitComPort(ports.Items(i), true);
}

void TDeviceTreeModel::Clear()
{
    beginResetModel();
    FPorts.clear();
    endResetModel();
}

void TDeviceTreeModel::InitComPort(const TComPortItem& port, bool initDevices)
{
    // A port is shown when it has devices or when empty ports are wanted. A row that no longer
    // meets this is removed together with its branch.
    const bool hasDevices = port.Devices().Count() > 0;
    const bool shown = FSettings.ShowEmptyComPorts || hasDevices;
    int row = PortRow(port.Number);
    if (row >= 0 && !shown) {
        beginRemoveRows({}, row, row);
        FPorts.erase(FPorts.begin() + row);
        endRemoveRows();
        return;
    }
    if (row < 0) {
        if (!shown)
            return;
        // Plain character-code order: COM10 before COM2.
        const QString name = port.Name();
        const auto after = std::find_if(FPorts.begin(), FPorts.end(),
                                        [&](const auto& node) { return node->Text > name; });
        // The new row goes before the first greater name, or to the end if there is none: with
        // COM1 and COM3 shown, COM2 gets row 1.
        row = int(after - FPorts.begin());
        beginInsertRows({}, row, row);
        auto node = std::make_unique<TPortNode>();
        // Filled before endInsertRows, since a view may ask for the row's data as soon as that
        // call announces it.
        FillPortNode(*node, port);
        FPorts.insert(FPorts.begin() + row, std::move(node));
        endInsertRows();
    }
    // A row that was already there keeps its port texts here; UpdateComNodeData is what refreshes
    // those.
    SetDevices(row, port);
    // Without initDevices the branch ends up empty, whatever SetDevices has just put there. The
    // frame asks for this when a scan starts.
    if (!initDevices) {
        const QModelIndex parent = index(row, 0);
        if (!FPorts[row]->Devices.empty()) {
            beginRemoveRows(parent, 0, int(FPorts[row]->Devices.size()) - 1);
            FPorts[row]->Devices.clear();
            endRemoveRows();
        }
    }
}

void TDeviceTreeModel::SetDevices(int portRow, const TComPortItem& port)
{
    // Replaces the whole branch: the old rows leave in one removal, then the new ones come in one
    // insertion. The removal has to be finished first, because each begin and end pair describes a
    // single change.
    TPortNode& node = *FPorts[portRow];
    const QModelIndex parent = index(portRow, 0);
    // The last row is inclusive in beginRemoveRows, so an empty branch must skip the call: it
    // would name the rows 0 to -1.
    if (!node.Devices.empty()) {
        beginRemoveRows(parent, 0, int(node.Devices.size()) - 1);
        node.Devices.clear();
        endRemoveRows();
    }
    const TDevices& devices = port.Devices();
    if (devices.Count() == 0)
        return;
    beginInsertRows(parent, 0, devices.Count() - 1);
    for (int i = 0; i < devices.Count(); ++i) {
        TDeviceNode device;
        device.Device = devices.Shared(i);
        FillDeviceNode(device, false);
        node.Devices.push_back(std::move(device));
    }
    endInsertRows();
}

void TDeviceTreeModel::FillPortNode(TPortNode& node, const TComPortItem& port)
{
    node.ComNumber = port.Number;
    node.Text = port.Name();
    node.Network = port.IsNetwork();
    if (port.IsNetwork()) {
        // The URL decides only the first line of the hint, and one that does not parse is shown as
        // Modbus TCP. The connect timeout stands where a serial port has its baud rate and data
        // format.
        const std::optional<TLineUrl> url = ParseLineUrl(port.Url);
        node.Hint =
            QStringLiteral("%1\n%2: %3 ms\n%4: %5 ms\n%6: %7")
                .arg(url && url->Rtu ? tr("RTU over TCP (serial device server)") : tr("Modbus TCP"))
                .arg(tr("Timeout"))
                .arg(port.Timeout)
                .arg(tr("Connect timeout"))
                .arg(port.ConnectTimeout)
                .arg(tr("Repeats"))
                .arg(port.RepeatCount);
        return;
    }
    node.Hint = QStringLiteral("%1: %2 bps\n%3: %4 ms\n%5: %6\n%7: %8")
                    .arg(tr("Baudrate"))
                    .arg(port.Baudrate())
                    .arg(tr("Timeout"))
                    .arg(port.Timeout)
                    .arg(tr("Repeats"))
                    .arg(port.RepeatCount)
                    .arg(tr("Data format"), ComDataFormatName(port.DataFormat));
}

void TDeviceTreeModel::FillDeviceNode(TDeviceNode& node, bool withFirmwareLine)
{
    TDevice& d = *node.Device;
    const QString name = d.UserName();
    // Another maker's device is told by what it said of itself.
    const QString identity = TDeviceIdTexts::Identity(d.FDeviceId);
    // For the type "X" with the identity "Y" and the user's name "Pump" the row reads "Pump (X
    // (Y))", and "X (Y)" without a name. A detect-only device leaves the identity out: "Pump (X,
    // detect only)".
    const QString type = identity.isEmpty() ? d.Name() : QStringLiteral("%1 (%2)").arg(d.Name(), identity);
    // The user's name first: it is what the device is known by on the plant.
    if (name.isEmpty())
        node.Text = d.DetectedOnly() ? QStringLiteral("%1 (%2)").arg(d.Name(), tr("detect only")) : type;
    else
        node.Text = d.DetectedOnly() ? QStringLiteral("%1 (%2, %3)").arg(name, d.Name(), tr("detect only"))
                                     : QStringLiteral("%1 (%2)").arg(name, type);
    // A long name is elided in its cell: the hint holds it whole.
    QString hint = name.isEmpty() ? QString() : node.Text;
    // Breaks the line before each addition but the first, so the hint does not begin with a blank
    // line when the user gave no name.
    const auto addLine = [&hint](const QString& line) {
        if (!hint.isEmpty())
            hint += QLatin1Char('\n');
        hint += line;
    };
    if (!d.FDesc.isEmpty())
        addLine(d.FDesc);
    const QString serial = d.SerialNumber(), firmware = d.SoftVer();
    if (!serial.isEmpty())
        addLine(QStringLiteral("%1: %2").arg(tr("Serial number"), serial));
    // An update shows the firmware line whenever there is a serial number, as the identification
    // records carry both.
    if (!firmware.isEmpty() || (withFirmwareLine && !serial.isEmpty()))
        addLine(QStringLiteral("%1: v%2").arg(tr("Firmware"), firmware));
    for (const auto& [id, value] : d.FDeviceId)
        addLine(QStringLiteral("%1: %2").arg(TDeviceIdTexts::ObjectName(id), value));
    node.Hint = hint;
    node.AddressText = QString::number(d.FAddress);
    node.SerialText = serial;
    node.TagText = d.TagNumber();
    // Another maker's device answered Read Device Identification, or refused it.
    const bool identified = d.FReportSlaveStatus != -1 || d.FDevInfoStatus != -1 || d.FDeviceIdStatus != -1;
    const bool answered = d.DevInfo() || d.ReportSlave() || d.FDeviceIdStatus == mbsDone ||
                          d.FDeviceIdStatus == mbsException;
    // Not asked yet, asked without an answer, and answered: three states for two kinds of device
    // make six icons. The first state is tested before the others, as a device whose statuses are
    // all still -1 would otherwise pass for one that kept silent.
    if (!identified)
        node.Icon = d.DetectedOnly() ? icoDeviceNewDetectOnly : icoDeviceNew;
    else if (d.DetectedOnly())
        node.Icon = answered ? icoDetectOnlyIdentified : icoDetectOnlyNoAnswer;
    else
        node.Icon = answered ? icoDeviceIdentified : icoDeviceNoAnswer;
}

void TDeviceTreeModel::UpdateComNodeData(const TComPortItem& port)
{
    const int row = PortRow(port.Number);
    if (row < 0)
        return;
    // FillPortNode leaves the scan fields alone, so a refresh during a scan keeps the count and
    // the progress.
    FillPortNode(*FPorts[row], port);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void TDeviceTreeModel::UpdateDeviceNodeData(const TDevice& device)
{
    const int com = device.ComNumber();
    for (size_t p = 0; p < FPorts.size(); ++p) {
        if (FPorts[p]->ComNumber != com)
            continue;
        for (size_t r = 0; r < FPorts[p]->Devices.size(); ++r) {
            TDeviceNode& node = FPorts[p]->Devices[r];
            // A row matches by the object itself or by its address, so a device whose address has
            // changed still finds its row. FillDeviceNode reads the device that the row holds, and
            // the loop goes on after a match, so every matching row of the port is refilled.
            if (node.Device.get() != &device && node.Device->FAddress != device.FAddress)
                continue;
            FillDeviceNode(node, true);
            const QModelIndex parent = index(int(p), 0);
            emit dataChanged(index(int(r), 0, parent), index(int(r), ColumnCount - 1, parent));
        }
    }
}

void TDeviceTreeModel::InvalidatePort(int comNumber)
{
    // Nothing stored changes here: the signal only makes the views ask for the same data again.
    const int row = PortRow(comNumber);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void TDeviceTreeModel::SetScanState(int comNumber, int found, double percent)
{
    const int row = PortRow(comNumber);
    if (row < 0)
        return;
    TPortNode& node = *FPorts[row];
    // There is no separate call for the start of a scan: the first progress report raises the flag
    // and EndScan lowers it.
    node.Scanning = true;
    node.Found = found;
    node.ScanPercent = percent;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void TDeviceTreeModel::EndScan(int comNumber)
{
    const int row = PortRow(comNumber);
    if (row < 0 || !FPorts[row]->Scanning)
        return;
    // Found and ScanPercent keep their last values, but with the flag down neither PortText nor
    // data() shows them.
    FPorts[row]->Scanning = false;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

TComPortItem* TDeviceTreeModel::GetComPortOfIndex(const QModelIndex& index) const
{
    if (!index.isValid() || index.parent().isValid())
        return nullptr;
    // The node keeps only the port's number and the item is looked up on each call, so no pointer
    // into the settings has to survive a change of the port list.
    TComPorts& ports = FSettings.COMPorts();
    const int i = ports.IndexByNumber(FPorts[index.row()]->ComNumber);
    return i >= 0 ? &ports.Items(i) : nullptr;
}

int TDeviceTreeModel::ComNumberOfIndex(const QModelIndex& index) const
{
    if (!index.isValid())
        return 0;
    // A device index leads to its port node by the pointer it carries, a port index by its row.
    const TPortNode* port = index.parent().isValid() ? PortOf(index) : FPorts[index.row()].get();
    return port ? port->ComNumber : 0;
}

std::shared_ptr<TDevice> TDeviceTreeModel::GetDeviceOfIndex(const QModelIndex& index) const
{
    // PortOf gives null for an invalid index and for a port row, so both end as nullptr here.
    // Callers use that to tell device rows from the rest.
    const TPortNode* port = PortOf(index);
    return port ? port->Devices[index.row()].Device : nullptr;
}

QModelIndex TDeviceTreeModel::PortIndex(int comNumber) const
{
    const int row = PortRow(comNumber);
    return row >= 0 ? index(row, 0) : QModelIndex();
}

int TDeviceTreeModel::PortRow(int comNumber) const
{
    // Rows shift as ports come and go, so a port is found by its number each time. A port that is
    // hidden because it is empty gives -1 as well.
    for (size_t i = 0; i < FPorts.size(); ++i)
        if (FPorts[i]->ComNumber == comNumber)
            return int(i);
    return -1;
}

TDeviceTreeModel::TPortNode* TDeviceTreeModel::PortOf(const QModelIndex& index) const
{
    // Device rows carry their port node; port rows carry nothing.
    return index.isValid() ? static_cast<TPortNode*>(index.internalPointer()) : nullptr;
}

QString TDeviceTreeModel::PortText(const TPortNode& node) const
{
    // With the text "COM3" and five devices found, the row reads "COM3 (Devices: 5)" until
    // EndScan.
    if (node.Scanning)
        return QStringLiteral("%1 (%2 %3)").arg(node.Text, tr("Devices:")).arg(node.Found);
    return node.Text;
}

QModelIndex TDeviceTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0)
        return {};
    // The null pointer stored here is the mark of a port row.
    if (!parent.isValid())
        return row < int(FPorts.size()) ? createIndex(row, column, nullptr) : QModelIndex();
    // The tree ends at the second level: a parent that itself has a parent is a device, and
    // devices have no children.
    if (parent.parent().isValid() || parent.row() >= int(FPorts.size()))
        return {};
    TPortNode* port = FPorts[parent.row()].get();
    return row < int(port->Devices.size()) ? createIndex(row, column, port) : QModelIndex();
}

QModelIndex TDeviceTreeModel::parent(const QModelIndex& child) const
{
    const TPortNode* port = PortOf(child);
    if (!port)
        return {};
    // The pointer is only compared with the nodes in the list, not followed. If none matches, the
    // index has no parent.
    for (size_t i = 0; i < FPorts.size(); ++i)
        if (FPorts[i].get() == port)
            return createIndex(int(i), 0, nullptr);
    return {};
}

int TDeviceTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(FPorts.size());
    // By Qt's convention for trees only cells of the first column have children.
    if (parent.parent().isValid() || parent.column() != 0)
        return 0;
    return int(FPorts[parent.row()]->Devices.size());
}

int TDeviceTreeModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant TDeviceTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (const TPortNode* port = PortOf(index)) {
        const TDeviceNode& node = port->Devices[index.row()];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            switch (index.column()) {
            case colDevice:
                return node.Text;
            case colAddress:
                return node.AddressText;
            case colSerial:
                return node.SerialText;
            default:
                return node.TagText;
            }
        case Qt::EditRole:
            // The editor starts with the user's own name and not with the composed cell text: for
            // "Pump (X)" it holds "Pump".
            return index.column() == colDevice ? node.Device->UserName() : QVariant();
        case Qt::ToolTipRole:
            return index.column() == colDevice ? node.Hint : QVariant();
        case Qt::DecorationRole:
            return index.column() == colDevice ? SharedIcon(node.Icon) : QVariant();
        }
        return {};
    }
    const TPortNode& node = *FPorts[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return index.column() == colDevice ? PortText(node) : QString();
    case Qt::ToolTipRole:
        return index.column() == colDevice ? node.Hint : QVariant();
    case Qt::DecorationRole:
        return index.column() == colDevice ? SharedIcon(node.Network ? icoNetworkLine : icoComPort)
                                           : QVariant();
    case ScanProgressRole:
        if (index.column() == colAddress && node.Scanning)
            return node.ScanPercent;
        return {};
    }
    return {};
}

QVariant TDeviceTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // The serial number's and the tag's columns are narrow: their titles are short, their
    // tooltips say them in full.
    if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
        return section == colSerial ? tr("Serial number")
               : section == colTag  ? tr("Tag number")
                                    : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case colDevice:
        return tr("Device");
    case colAddress:
        return tr("Address");
    case colSerial:
        return tr("S/N");
    default:
        return tr("Tag");
    }
}

Qt::ItemFlags TDeviceTreeModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    // Port rows carry no node pointer and so stay read-only.
    return PortOf(index) && index.column() == colDevice ? flags | Qt::ItemIsEditable : flags;
}

bool TDeviceTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TPortNode* port = PortOf(index);
    if (!port || role != Qt::EditRole || index.column() != colDevice)
        return false;
    TDevice& device = *port->Devices[index.row()].Device;
    TComPortItem* line = device.Parent() ? device.Parent()->Parent() : nullptr;
    if (!line)
        return false; // a device the line let go of meanwhile
    // The name is stored with the line under the device's address. The update that follows reads
    // it back through UserName() and emits dataChanged, which Qt expects of a setData that returns
    // true.
    line->SetDeviceName(device.FAddress, value.toString());
    UpdateDeviceNodeData(device);
    return true;
}
