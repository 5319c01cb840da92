/*
 * Shows a column of clickable product pictures for the selected device, filled by a lookup thread.
 * SetDevice clears the column, records the device's search text and calls UpdateRelated, which
 * starts a thread or hands the new text to the one already running. When the thread ends,
 * FinishedGetterThr adds its products only if they belong to the search text that is current by
 * then. FLookup ties these steps together: while it is set, no second thread is started, and
 * whoever takes the thread over clears it first.
 */
#include "gui/auxwindows/relatedproductsframe.h"
#include "core/app/appsettings.h"
#include "gui/base/boldlabel.h"
#include "core/model/device.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImageReader>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int pictureSize = 100;
// Leaves 20 points beside the 100 of a picture for the layout's margins.
constexpr int flowWidth = 120;
// A stopped lookup ends within milliseconds; should it not, it deletes itself when it does.
constexpr int stopWaitMs = 300;

void makeWhite(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    // Without this a child widget leaves its background to its parent, and the white would not be
    // painted.
    widget->setAutoFillBackground(true);
}
} // namespace

TRelatedProductsFrame::TRelatedProductsFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RelatedDevicesFrame"));
    // AddProduct takes a QImage out of product.Image, the type this loader wraps in its QVariant.
    FOptions.LoadPicture = &TRelatedProductsFrame::LoadProductPicture;

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlRelated"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QLabel* header = BoldLabel(tr("Related products"), panel);
    header->setAlignment(Qt::AlignCenter);

    auto* flow = new QWidget;
    flow->setObjectName(QStringLiteral("pnlFlow"));
    flow->setMaximumWidth(flowWidth);
    makeWhite(flow);
    FFlow = new QVBoxLayout(flow);
    FFlow->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(flow);
    makeWhite(scroll->viewport());
    // The width of a scroll bar is added so that the pictures keep their 120 points when the
    // vertical bar appears; the horizontal bar is off, so a narrower area would cut them.
    scroll->setFixedWidth(flowWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(header);
    panelLayout->addWidget(scroll, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    hide();
}

TRelatedProductsFrame::~TRelatedProductsFrame()
{
    StopLookup();
}

void TRelatedProductsFrame::SetDevice(const TDeviceType* device)
{
    ClearAll();
    // The name must be set before the lookup, because FinishedGetterThr compares against it. With
    // no device it becomes empty, so the products of a lookup still running no longer match and
    // are dropped.
    SetCurrentDeviceName(device ? device->NetInfo() : QString());
    if (device)
        UpdateRelated(FCurrentDeviceName);
}

void TRelatedProductsFrame::UpdateRelated(const QString& searchText)
{
    const QUrl site =
        RelatedSiteUrl(AppSettings() ? AppSettings()->RelatedProductsSite : QString());
    if (site.isEmpty()) {
        hide();
        return;
    }
    if (searchText.isEmpty())
        return;
    if (FLookup) {
        // Moving quickly through the device tree redirects the one thread instead of starting one
        // for each selection.
        FLookup->SetNextSearchText(searchText);
        return;
    }
    // The site and caption go into a copy, which the thread then takes over; FOptions stays intact
    // for the next lookup.
    TRelatedLookupOptions options = FOptions;
    options.Site = site;
    options.Caption = window()->windowTitle();
    FLookup = new TDeviceResGetterThr(searchText, std::move(options));
    connect(FLookup, &QThread::finished, this, &TRelatedProductsFrame::FinishedGetterThr);
    FLookup->start(QThread::LowPriority);
}

void TRelatedProductsFrame::ClearAll()
{
    // takeAt hands over the layout item but does not delete the button it holds, so both are
    // deleted here.
    while (QLayoutItem* item = FFlow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void TRelatedProductsFrame::StopLookup()
{
    TDeviceResGetterThr* lookup = FLookup;
    if (!lookup)
        return;
    // Cleared first, so that LookupRunning is false at once and an end already queued fails the
    // sender test in FinishedGetterThr.
    FLookup = nullptr;
    lookup->disconnect(this);
    // Connected before the wait, so a thread that outlasts it still frees itself. If the thread
    // ends in time, the delete below also discards any deferred deletion queued for it.
    connect(lookup, &QThread::finished, lookup, &QObject::deleteLater);
    lookup->Stop();
    if (lookup->wait(stopWaitMs))
        delete lookup;
}

void TRelatedProductsFrame::FinishedGetterThr()
{
    // A lookup stopped meanwhile may still deliver its end; it is no longer ours.
    if (sender() != FLookup)
        return;
    const std::unique_ptr<TDeviceResGetterThr> lookup(FLookup);
    // Cleared before UpdateRelated is called below, which would otherwise redirect this ended
    // thread instead of starting a new one. The unique_ptr keeps the products alive until the
    // function returns.
    FLookup = nullptr;
    const bool current = lookup->SearchText().compare(FCurrentDeviceName, Qt::CaseInsensitive) == 0;
    if (!lookup->SiteProducts().empty()) {
        if (current) {
            for (const TSiteProduct& product : lookup->SiteProducts())
                AddProduct(product);
            show();
        } else {
            ClearAll();
        }
    }
    // A selection made just as the lookup ended missed it; look it up now.
    if (!current && !FCurrentDeviceName.isEmpty())
        UpdateRelated(FCurrentDeviceName);
    // Also sent when a follow-up lookup has just been started, so LookupRunning can be true in a
    // receiver.
    emit LookupFinished();
}

void TRelatedProductsFrame::AddProduct(const TSiteProduct& product)
{
    auto* picture = new QToolButton;
    picture->setAutoRaise(true);
    picture->setFixedSize(pictureSize, pictureSize);
    picture->setIconSize(QSize(pictureSize, pictureSize));
    picture->setIcon(QPixmap::fromImage(product.Image.value<QImage>()));
    picture->setCursor(Qt::PointingHandCursor);
    // The title comes from the site: as rich text a tag in it would be obeyed (an <img> loads
    // any local file). Accessible names are never rendered, so they keep the title as it is.
    picture->setToolTip(Qt::convertFromPlainText(product.Name, Qt::WhiteSpaceNormal));
    picture->setAccessibleName(product.Title);
    picture->setAccessibleDescription(product.Name);
    // The click comes long after the lookup and its products are gone, so the lambda holds its own
    // copy of the address.
    const QUrl url = product.URL;
    connect(picture, &QToolButton::clicked, this, [url] { QDesktopServices::openUrl(url); });
    FFlow->addWidget(picture);
}

QVariant TRelatedProductsFrame::LoadProductPicture(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Larger pictures are reduced while being read and smaller ones keep their size: 400 x 200
    // becomes 100 x 50. A 1000 x 2 strip would scale to 100 x 0, so each side is held to at least
    // 1. Data without a readable size skips the scaling, and a failed read gives the null result.
    const QSize size = reader.size();
    if (size.width() > pictureSize || size.height() > pictureSize)
        reader.setScaledSize(
            size.scaled(pictureSize, pictureSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage image = reader.read();
    return image.isNull() ? QVariant() : QVariant::fromValue(image);
}
