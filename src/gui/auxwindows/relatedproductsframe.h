#pragma once
#include "core/related/deviceresgetterthr.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class TDeviceType;

// The narrow "Related products" column: pictures of the maker's products for the selected
// device, each opening its product page in the browser. Hidden until a lookup has products to
// show, and while the site address setting is empty. The lookup runs in the background; the
// window never waits for the network.
class TRelatedProductsFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TRelatedProductsFrame(QWidget* parent = nullptr);
    // Stops the running lookup; waits for it a moment at most.
    ~TRelatedProductsFrame() override;

    // The selection of the device tree: a device node gives its device type, a port node none.
    // Clears the pictures, then looks up the device's products.
    void SetDevice(const TDeviceType* device);

    // Starts a lookup for the text, or redirects the running one to it.
    void UpdateRelated(const QString& searchText);
    // Removes every picture.
    void ClearAll();
    // The search text of the selected device: only a lookup for it shows its products.
    QString CurrentDeviceName() const { return FCurrentDeviceName; }
    void SetCurrentDeviceName(const QString& name) { FCurrentDeviceName = name; }

    // Ends the running lookup without showing its products (closing the window does it).
    void StopLookup();
    bool LookupRunning() const { return !FLookup.isNull(); }
    // Timeouts, limits and caches of the next lookups; the site comes from the settings.
    TRelatedLookupOptions& LookupOptions() { return FOptions; }

    // The picture loader of the lookups: the picture reduced to fit the 100 x 100 points of a
    // product, decoded by its content; null when it is no picture.
    static QVariant LoadProductPicture(const QByteArray& data);

signals:
    // A lookup has ended and its products, if they are still wanted, are shown.
    void LookupFinished();

private:
    void FinishedGetterThr();
    void AddProduct(const TSiteProduct& product);

    QVBoxLayout* FFlow = nullptr;
    TRelatedLookupOptions FOptions;
    QPointer<TDeviceResGetterThr> FLookup;
    QString FCurrentDeviceName;
};
