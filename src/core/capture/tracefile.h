#pragma once
// Captured frames written to a file as they come: text (a line per frame), CSV, or pcap, which
// Wireshark and tshark open and decode as Modbus RTU or Modbus/TCP without any setting: each
// frame is an exported PDU that names its dissector. A frame's line and device show as
// addresses, 10.L.0.A for the device at address A on the L-th line met, 10.L.1.0 for the master.
#include "core/modbus/buscapture.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <vector>

class TTraceFile
{
    Q_DECLARE_TR_FUNCTIONS(TTraceFile)
public:
    enum class TFormat
    {
        Text,
        Csv,
        Pcap
    };
    // By the file's ending: .pcap, .csv, anything else text.
    static TFormat FormatFor(const QString& Path);

    // False, with the reason in Error, when the file cannot be made.
    bool Open(const QString& Path, QString& Error);
    void Write(const std::vector<TBusFrame>& Frames);
    // Frames the ring lost before they were written: said in a text file, a CSV row.
    void WriteLost(quint64 Count);
    // False, with the reason, when what was written did not all reach the file.
    bool Close(QString& Error);
    bool IsOpen() const { return FFile.isOpen(); }

    // The text line of a frame, as the text file holds it.
    static QString TextLine(const TBusFrame& Frame);
    // Which line each 10.L network of a pcap file stands for: "10.1: COM1, 10.2: tcp://gw:502";
    // empty for the other formats or when no frame was written.
    QString PcapLines() const;

private:
    void WritePcap(const TBusFrame& Frame);
    int LineIndex(const QString& Line);

    QFile FFile;
    TFormat FFormat = TFormat::Text;
    QHash<QString, int> FLines;
};
