/*
 * Turns one kind of line of a port list into XML text and back, and joins two diverged versions of
 * such a text. PublishedProperties(kind) decides both which properties are written and which are
 * accepted on reading, so the two directions agree. The merge reads its three texts into lists,
 * compares them port by port and passes the result through the same writer.
 */
#include "core/app/objectdocument.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

QString WriteObjectDocument(const TComPorts& ports, TLineKind kind)
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("TComPorts"));
    for (int i = 0; i < ports.Count(); ++i) {
        const TComPortItem& item = ports.Items(i);
        if (item.Kind() != kind)
            continue;
        xml.writeStartElement(QStringLiteral("TComPortItem"));
        for (const QString& property : TComPortItem::PublishedProperties(kind)) {
            const QString value = item.PublishedValue(property);
            // Only these two are left out when empty; another empty property still gets its
            // element. On reading, a left-out one keeps its default.
            if ((property == QLatin1String("DetectedDevices") ||
                 property == QLatin1String("DeviceIdentities")) &&
                value.isEmpty())
                continue;
            xml.writeTextElement(property, value);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    return text;
}

bool ReadObjectDocument(const QString& document, TComPorts& ports, TLineKind kind)
{
    // Cleared before parsing, so a failed read leaves no line of the kind. Parsed ports gather in
    // a scratch list and reach the caller's list only once the document proved readable.
    ports.DeleteKind(kind);
    TComPorts read;
    QXmlStreamReader xml(document);
    if (document.trimmed().isEmpty())
        return true;
    if (!xml.readNextStartElement())
        return false;
    while (xml.readNextStartElement()) {
        TComPortItem& item = read.Add(1);
        while (xml.readNextStartElement()) {
            const QString property = xml.name().toString();
            const QString value =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            // The element's text is already consumed here, so an unknown property is passed over
            // without disturbing the loop.
            if (TComPortItem::PublishedProperties(kind).contains(property))
                item.SetPublishedValue(property, value);
        }
    }
    // readNextStartElement returns false at the end of the root and on a parse error alike; this
    // check tells them apart.
    if (xml.hasError())
        return false;
    // The first line with a given number wins; later ones are skipped, as is one whose number a
    // remaining line of the other kind holds.
    for (int i = 0; i < read.Count(); ++i) {
        const TComPortItem& item = read.Items(i);
        // A line of the other kind (a network line without its address) is no line of this list.
        if (item.Kind() != kind || ports.IndexByNumber(item.Number) >= 0 ||
            (kind == TLineKind::Network && item.Number < TComPortItem::FirstNetworkNumber))
            continue;
        ports.Add(item.Number).Assign(item, true);
    }
    ports.Sort();
    return true;
}

namespace {
// Every published value of the port with that number; a port the list lacks counts as one with
// the defaults, as a port new to a list gets them.
QString portText(const TComPorts& ports, int number, TLineKind kind)
{
    const int i = ports.IndexByNumber(number);
    TComPortItem fresh;
    fresh.Number = number;
    QStringList values;
    for (const QString& property : TComPortItem::PublishedProperties(kind))
        values << (i < 0 ? fresh : ports.Items(i)).PublishedValue(property);
    return values.join(QLatin1Char('\n'));
}
} // namespace

QString MergeObjectDocuments(const QString& loaded, const QString& ours, const QString& stored,
                             TLineKind kind)
{
    TComPorts base, mine, result;
    // Blank text reads as an empty list, not as a failure.
    if (!ReadObjectDocument(stored, result, kind) || !ReadObjectDocument(ours, mine, kind))
        return ours;
    // With no readable base, each port here that differs from the defaults counts as changed.
    if (!ReadObjectDocument(loaded, base, kind))
        base.Clear();
    std::vector<int> numbers;
    for (const TComPorts* list : {&base, &mine})
        for (int i = 0; i < list->Count(); ++i)
            numbers.push_back(list->Items(i).Number);
    // With loaded 1 and 2, ours 1 (changed) and stored 1, 2 and 5, port 1 is overwritten, port 2
    // deleted (if it was not at its defaults) and port 5 kept. A number in both lists comes up
    // twice, and the second pass assigns the same values again.
    for (int number : numbers) {
        if (portText(base, number, kind) == portText(mine, number, kind))
            continue;
        // Looked up afresh for each number, because Delete and Add change the positions in the
        // result.
        const int theirs = result.IndexByNumber(number), own = mine.IndexByNumber(number);
        if (own < 0) {
            if (theirs >= 0)
                result.Delete(theirs);
            continue;
        }
        (theirs >= 0 ? result.Items(theirs) : result.Add(number)).Assign(mine.Items(own), true);
    }
    result.Sort();
    return WriteObjectDocument(result, kind);
}
