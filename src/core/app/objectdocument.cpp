#include "app/objectdocument.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

QString WriteObjectDocument(const TComPorts& ports)
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("TComPorts"));
    for (int i = 0; i < ports.Count(); ++i) {
        const TComPortItem& item = ports.Items(i);
        xml.writeStartElement(QStringLiteral("TComPortItem"));
        for (const QString& property : TComPortItem::PublishedProperties()) {
            const QString value = item.PublishedValue(property);
            if (property == QLatin1String("DetectedDevices") && value.isEmpty())
                continue;
            xml.writeTextElement(property, value);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    return text;
}

bool ReadObjectDocument(const QString& document, TComPorts& ports)
{
    ports.Clear();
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
            if (TComPortItem::PublishedProperties().contains(property))
                item.SetPublishedValue(property, value);
        }
    }
    if (xml.hasError())
        return false;
    for (int i = 0; i < read.Count(); ++i)
        ports.Add(read.Items(i).Number).Assign(read.Items(i), true);
    return true;
}
