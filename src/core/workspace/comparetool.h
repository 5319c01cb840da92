#pragma once
#include "core/model/comparison.h"

#include "core/workspace/workspacetool.h"
#include <memory>

class TAppSettings;
class TDevice;
class TPortActivity;
class TUserQuestions;

// The work behind the comparison beside the register grid: the shown device's settings, as last
// read, against a template file, its type's defaults or another device of its type (read first
// when it was not yet). The result stays until the next comparison or another device.
class TCompareTool : public TWorkspaceTool
{
    Q_OBJECT
public:
    TCompareTool(TAppSettings& settings, TPortActivity& ports, TUserQuestions& questions,
                 QObject* parent = nullptr);

    void SetDevice(const std::shared_ptr<TDevice>& device);
    // The known devices of the shown device's type on every line, itself left out.
    std::vector<std::shared_ptr<TDevice>> DevicesOfItsType() const;

    void WithTemplate();
    void WithDefaults();
    void WithDevice(const std::shared_ptr<TDevice>& other);

    const TDifferences& Differences() const { return FDifferences; }
    // What the device was compared with, for the user; empty before a comparison.
    QString Source() const { return FSource; }

    // "3 settings differ from the template meter.qtf", for the status bar and the view.
    static QString DifferText(int count, const QString& source);

signals:
    void Compared();

private:
    void Show(const QString& source, TDifferences differences);
    bool Ready() const;

    std::shared_ptr<TDevice> FDevice;
    TDifferences FDifferences;
    QString FSource;
};
