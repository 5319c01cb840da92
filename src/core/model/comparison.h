#pragma once
// A device's settings against another source: a template file, another device of its type, or
// its type's defaults. Only settings count: registers the device has and that may be written.
#include <QCoreApplication>
#include <QString>
#include <optional>
#include <vector>

class TDevice;

struct TRegisterDifference
{
    QString Name;
    quint16 RegNo = 0;
    quint64 Mask = 0;
    QString Value;      // the device's, in display form
    QString OtherValue; // the other source's, in display form
    QString Address{};  // as the grid writes it: "[22h]", "[14h] bits 15…8"
};
using TDifferences = std::vector<TRegisterDifference>;

class TComparison
{
    Q_DECLARE_TR_FUNCTIONS(TComparison)
public:
    // The device's values as last read against those a template text sets; none when the text
    // is for another device type. Registers the template does not name are no difference.
    static std::optional<TDifferences> WithTemplate(TDevice& device, const QString& text);
    // Against another device of the same type, both as last read; none for another type.
    static std::optional<TDifferences> WithDevice(TDevice& device, TDevice& other);
    // Against the type's defaults: the lowest value the catalogue gives a one-register setting
    // when that is a number, else 0 (what the type's devices hold as they leave the factory).
    static TDifferences WithDefaults(TDevice& device);
};
