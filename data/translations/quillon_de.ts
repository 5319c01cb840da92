<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Catalogue</name>
    <message>
        <location filename="../../src/core/catalogue/textforms.cpp" line="16"/>
        <source>&apos;%1&apos; is not a valid integer value (%2)</source>
        <translation>„%1“ ist keine gültige Ganzzahl (%2)</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/textforms.cpp" line="41"/>
        <source>CheckRegs item &apos;%1&apos; has no &apos;=&apos;</source>
        <translation>Der CheckRegs-Eintrag „%1“ hat kein „=“</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/typesdbmgr.cpp" line="109"/>
        <source>Register %1 has no access mask (RW)</source>
        <translation>Register %1 hat keine Zugriffsmaske (RW)</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/typesdbmgr.cpp" line="184"/>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/typesdbmgr.cpp" line="199"/>
        <source>Cannot write &quot;%1&quot;</source>
        <translation>„%1“ kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <location filename="../../src/core/model/convert.cpp" line="10"/>
        <source>Could not convert variant of type (%1) into type (%2)</source>
        <translation>Variant des Typs (%1) konnte nicht in den Typ (%2) umgewandelt werden</translation>
    </message>
    <message>
        <location filename="../../src/core/model/convert.cpp" line="73"/>
        <source>Value out of range: %1</source>
        <translation>Wert außerhalb des Bereichs: %1</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <location filename="../../src/core/app/customdbmgr.cpp" line="53"/>
        <location filename="../../src/core/base/sqlite.cpp" line="28"/>
        <source>Cannot open database</source>
        <translation>Datenbank kann nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>EventLog</name>
    <message>
        <location filename="../../src/core/base/eventlog.cpp" line="18"/>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../../src/core/base/eventlog.cpp" line="20"/>
        <source>Operation</source>
        <translation>Vorgang</translation>
    </message>
    <message>
        <location filename="../../src/core/base/eventlog.cpp" line="22"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location filename="../../src/core/base/eventlog.cpp" line="24"/>
        <source>Critical Error</source>
        <translation>Kritischer Fehler</translation>
    </message>
    <message>
        <location filename="../../tools/cli/clilog.cpp" line="18"/>
        <source>Error in saving &quot;Event log&quot; to file!</source>
        <translation>Fehler beim Speichern des Ereignisprotokolls in die Datei!</translation>
    </message>
</context>
<context>
    <name>F</name>
    <message>
        <location filename="../../src/core/catalogue/calcexpressions.cpp" line="55"/>
        <source>Field &apos;%1&apos;: replacements do not end; a reference or expression leads back to itself</source>
        <translation>Feld „%1“: die Ersetzungen enden nicht; ein Verweis oder Ausdruck führt auf sich selbst zurück</translation>
    </message>
</context>
<context>
    <name>PortDoctor</name>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="88"/>
        <source>This user may not open %1; members of the group &quot;%2&quot; may.</source>
        <translation>Dieser Benutzer darf %1 nicht öffnen; Mitglieder der Gruppe „%2“ dürfen es.</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="90"/>
        <source>Join the group, then log out and log in again (a new login is needed before the group counts):</source>
        <translation>Treten Sie der Gruppe bei, melden Sie sich dann ab und wieder an (erst nach einer neuen Anmeldung zählt die Gruppe):</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="95"/>
        <source>This user may not open %1, and neither may its group &quot;%2&quot;.</source>
        <translation>Dieser Benutzer darf %1 nicht öffnen, und seine Gruppe „%2“ auch nicht.</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="98"/>
        <source>Or give the user at the desktop access through a udev rule in %1:</source>
        <translation>Oder geben Sie dem Benutzer am Desktop Zugriff mit einer udev-Regel in %1:</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="101"/>
        <source>and load it, then plug the adapter in again:</source>
        <translation>und laden Sie sie, dann stecken Sie den Adapter neu ein:</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="111"/>
        <source>ModemManager (process %1) holds %2: it probes serial adapters for modems.</source>
        <translation>ModemManager (Prozess %1) belegt %2: er untersucht serielle Adapter auf Modems.</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="114"/>
        <source>Keep it away from this adapter with a udev rule in %1:</source>
        <translation>Halten Sie ihn mit einer udev-Regel in %1 von diesem Adapter fern:</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="118"/>
        <source>and load it:</source>
        <translation>und laden Sie sie:</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="119"/>
        <source>or, when this machine uses no modem, stop it:</source>
        <translation>oder, wenn dieser Rechner kein Modem verwendet, beenden Sie ihn:</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="122"/>
        <source>brltty (process %1), the braille display driver, holds %2: it claims some USB serial adapters.</source>
        <translation>brltty (Prozess %1), der Treiber für Braillezeilen, belegt %2: er beansprucht manche seriellen USB-Adapter.</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="126"/>
        <source>Without a braille display, remove it:</source>
        <translation>Ohne Braillezeile entfernen Sie ihn:</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="128"/>
        <source>or keep it from claiming adapters:</source>
        <translation>oder hindern Sie ihn daran, Adapter zu beanspruchen:</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="132"/>
        <source>%1 is a simulated line: quillon-devsim (process %2) serves its devices on the other side. Nothing needs to be done.</source>
        <translation>%1 ist eine simulierte Leitung: quillon-devsim (Prozess %2) bedient auf der anderen Seite ihre Geräte. Es ist nichts zu tun.</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="136"/>
        <source>%1 (process %2) holds %3. Close that program, or end it:</source>
        <translation>%1 (Prozess %2) belegt %3. Schließen Sie dieses Programm oder beenden Sie es:</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="137"/>
        <source>Another program</source>
        <translation>Ein anderes Programm</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor.cpp" line="34"/>
        <source>simulated line</source>
        <translation>simulierte Leitung</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="198"/>
        <source>%1 (process %2) runs as another user, so whether it holds %3 cannot be seen from here; it grabs USB serial adapters. If the port is busy:</source>
        <translation>%1 (Prozess %2) läuft als anderer Benutzer, daher ist von hier nicht zu sehen, ob er %3 belegt; er beansprucht serielle USB-Adapter. Wenn der Port belegt ist:</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="147"/>
        <source>Set it to 1 ms now:</source>
        <translation>Stellen Sie ihn jetzt auf 1 ms:</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="150"/>
        <source>and for every time the adapter is plugged in, with a udev rule in %1:</source>
        <translation>und für jedes Einstecken des Adapters mit einer udev-Regel in %1:</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor.cpp" line="30"/>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor.cpp" line="32"/>
        <source>no permission</source>
        <translation>keine Berechtigung</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor.cpp" line="36"/>
        <source>held by %1</source>
        <translation>belegt von %1</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor.cpp" line="40"/>
        <source>in use by this program</source>
        <translation>von diesem Programm verwendet</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor.cpp" line="38"/>
        <source>slow adapter (%1 ms)</source>
        <translation>langsamer Adapter (%1 ms)</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor.cpp" line="55"/>
        <source>The adapter&apos;s latency timer is %1 ms: it holds back each answer up to that long. At 16 ms a bus manages about 60 exchanges a second at most; a one-register read at 115200 baud takes about 21 ms (46 a second) instead of 6 ms (157 a second) at 1 ms.</source>
        <translation>Der Latenz-Timer des Adapters steht auf %1 ms: so lange hält er jede Antwort höchstens zurück. Bei 16 ms schafft ein Bus höchstens etwa 60 Abfragen pro Sekunde; das Lesen eines Registers bei 115200 Baud dauert etwa 21 ms (46 pro Sekunde) statt 6 ms (157 pro Sekunde) bei 1 ms.</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor.cpp" line="42"/>
        <source>ready</source>
        <translation>bereit</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor.cpp" line="49"/>
        <source>pseudo-terminal</source>
        <translation>Pseudo-Terminal</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_posix.cpp" line="188"/>
        <source>%1 leads to %2, which does not exist: the adapter is unplugged or the port map is stale.</source>
        <translation>%1 führt zu %2, das nicht existiert: der Adapter ist ausgesteckt oder die Port-Zuordnung ist veraltet.</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_win32.cpp" line="64"/>
        <source>another program</source>
        <translation>ein anderes Programm</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_win32.cpp" line="71"/>
        <source>Windows knows no %1: the adapter is unplugged, or its driver is missing (Device Manager, &quot;Ports (COM &amp; LPT)&quot; lists the ports that Windows serves).</source>
        <translation>Windows kennt kein %1: Der Adapter ist nicht eingesteckt, oder sein Treiber fehlt (der Geräte-Manager zeigt unter „Anschlüsse (COM &amp; LPT)“ die Anschlüsse, die Windows bedient).</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_win32.cpp" line="77"/>
        <source>Another program has %1 open, and Windows gives a port to one program at a time: close that program (a terminal, another configurator, a second Quillon).</source>
        <translation>Ein anderes Programm hat %1 geöffnet, und Windows gibt einen Anschluss immer nur einem Programm: Schließen Sie jenes Programm (ein Terminal, ein anderes Konfigurationsprogramm, ein zweites Quillon).</translation>
    </message>
    <message>
        <location filename="../../src/core/doctor/portdoctor_win32.cpp" line="83"/>
        <source>Set it to 1 ms in Device Manager: &quot;Ports (COM &amp; LPT)&quot;, %1, Properties, Port Settings, Advanced, Latency Timer (msec); then plug the adapter in again.</source>
        <translation>Stellen Sie ihn im Geräte-Manager auf 1 ms: „Anschlüsse (COM &amp; LPT)“, %1, Eigenschaften, Anschlusseinstellungen, Erweitert, Wartezeit (ms); stecken Sie den Adapter danach neu ein.</translation>
    </message>
</context>
<context>
    <name>PrivateFiles</name>
    <message>
        <location filename="../../src/core/platform/privatefiles.cpp" line="60"/>
        <location filename="../../src/core/platform/privatefiles.cpp" line="82"/>
        <source>it is not a folder</source>
        <translation>kein Ordner</translation>
    </message>
    <message>
        <location filename="../../src/core/platform/privatefiles.cpp" line="62"/>
        <source>it belongs to another user</source>
        <translation>gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <location filename="../../src/core/platform/privatefiles.cpp" line="67"/>
        <source>other users may open it</source>
        <translation>auch für andere Benutzer zugänglich</translation>
    </message>
    <message>
        <location filename="../../src/core/platform/privatefiles.cpp" line="80"/>
        <location filename="../../src/core/platform/privatefiles.cpp" line="99"/>
        <source>it is a symbolic link</source>
        <translation>ein symbolischer Link</translation>
    </message>
    <message>
        <location filename="../../src/core/platform/privatefiles.cpp" line="93"/>
        <source>no folder is set</source>
        <translation>kein Ordner festgelegt</translation>
    </message>
    <message>
        <location filename="../../src/core/platform/privatefiles.cpp" line="101"/>
        <source>it cannot be created</source>
        <translation>kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <location filename="../../src/core/platform/programfolder.cpp" line="67"/>
        <source>There is no folder for the program&apos;s files: neither QUILLON_HOME, XDG_DATA_HOME nor HOME is set, and the account has no home directory. Set QUILLON_HOME to a folder the program may write to.</source>
        <translation>Es gibt keinen Ordner für die Dateien des Programms: Weder QUILLON_HOME noch XDG_DATA_HOME noch HOME ist gesetzt, und das Konto hat kein Home-Verzeichnis. Setzen Sie QUILLON_HOME auf einen Ordner, in den das Programm schreiben darf.</translation>
    </message>
</context>
<context>
    <name>SaveImageFile</name>
    <message>
        <location filename="../../src/gui/base/saveimage.cpp" line="12"/>
        <source>the picture could not be made as %1</source>
        <translation>das Bild ließ sich nicht als %1 erzeugen</translation>
    </message>
</context>
<context>
    <name>Styles</name>
    <message>
        <location filename="../../src/gui/app/styles.cpp" line="92"/>
        <source>Platform look</source>
        <translation>Aussehen der Plattform</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <location filename="../../src/gui/auxwindows/aboutform.cpp" line="39"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/aboutform.cpp" line="44"/>
        <source>Product picture</source>
        <translation>Produktbild</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/aboutform.cpp" line="55"/>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/aboutform.cpp" line="56"/>
        <source>Copyright © 2026 The Quillon developers</source>
        <translation>Copyright © 2026 Die Quillon-Entwickler</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/aboutform.cpp" line="65"/>
        <source>Kernel %1 %2</source>
        <translation>Kernel %1 %2</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/aboutform.cpp" line="77"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/aboutform.cpp" line="86"/>
        <source>Memory available to the system: %1 MB</source>
        <translation>Für das System verfügbarer Speicher: %1 MB</translation>
    </message>
</context>
<context>
    <name>TAddDeviceForm</name>
    <message>
        <location filename="../../src/gui/devices/adddeviceform.cpp" line="14"/>
        <source>Add a device to %1</source>
        <translation>Gerät zu %1 hinzufügen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/adddeviceform.cpp" line="16"/>
        <source>Device type</source>
        <translation>Gerätetyp</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/adddeviceform.cpp" line="18"/>
        <source>%1 (your register map)</source>
        <translation>%1 (Ihre Registertabelle)</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/adddeviceform.cpp" line="20"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/adddeviceform.cpp" line="24"/>
        <source>The device is placed at the address without a scan of the line; read it to see its values.</source>
        <translation>Das Gerät wird ohne Suche auf der Leitung an die Adresse gesetzt; lesen Sie es, um seine Werte zu sehen.</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/adddeviceform.cpp" line="29"/>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/adddeviceform.cpp" line="35"/>
        <source>Device &amp;type:</source>
        <translation>Geräte&amp;typ:</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/adddeviceform.cpp" line="36"/>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
</context>
<context>
    <name>TAppSettings</name>
    <message>
        <location filename="../../src/core/app/appsettings.cpp" line="89"/>
        <source>The saved COM port settings could not be read; the ports start with their defaults.</source>
        <translation>Die gespeicherten Einstellungen der COM-Ports konnten nicht gelesen werden; die Ports beginnen mit ihren Standardwerten.</translation>
    </message>
    <message>
        <location filename="../../src/core/app/appsettings.cpp" line="102"/>
        <source>The saved network lines could not be read; the program starts without them.</source>
        <translation>Die gespeicherten Netzwerkleitungen konnten nicht gelesen werden; das Programm startet ohne sie.</translation>
    </message>
    <message>
        <location filename="../../src/core/app/appsettings.cpp" line="154"/>
        <source>The option that keeps COM port numbers for USB converters had no effect: it could not be written to %1 (%2).</source>
        <translation>Die Option, die COM-Nummern für USB-Umsetzer beibehält, blieb ohne Wirkung: Sie konnte nicht in %1 geschrieben werden (%2).</translation>
    </message>
</context>
<context>
    <name>TApplyResultsModel</name>
    <message>
        <location filename="../../src/gui/apply/applyresultsmodel.cpp" line="45"/>
        <source>waiting</source>
        <translation>wartet</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applyresultsmodel.cpp" line="47"/>
        <source>written</source>
        <translation>geschrieben</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applyresultsmodel.cpp" line="49"/>
        <source>refused</source>
        <translation>abgelehnt</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applyresultsmodel.cpp" line="51"/>
        <source>differs after read-back</source>
        <translation>weicht nach dem Zurücklesen ab</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applyresultsmodel.cpp" line="53"/>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applyresultsmodel.cpp" line="55"/>
        <source>skipped</source>
        <translation>übersprungen</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applyresultsmodel.cpp" line="71"/>
        <source>Line</source>
        <translation>Leitung</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applyresultsmodel.cpp" line="73"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applyresultsmodel.cpp" line="75"/>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applyresultsmodel.cpp" line="77"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applyresultsmodel.cpp" line="79"/>
        <source>Tag</source>
        <translation>Messstelle</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applyresultsmodel.cpp" line="81"/>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applyresultsmodel.cpp" line="83"/>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applyresultsmodel.cpp" line="85"/>
        <source>Details</source>
        <translation>Einzelheiten</translation>
    </message>
</context>
<context>
    <name>TApplyTemplateForm</name>
    <message>
        <location filename="../../src/gui/apply/applytemplateform.cpp" line="25"/>
        <source>Apply a template to every device of its type</source>
        <translation>Eine Vorlage auf jedes Gerät ihres Typs anwenden</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applytemplateform.cpp" line="28"/>
        <source>Lines to work on</source>
        <translation>Zu bearbeitende Leitungen</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applytemplateform.cpp" line="39"/>
        <source>Choose the template and apply…</source>
        <translation>Vorlage wählen und anwenden…</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applytemplateform.cpp" line="42"/>
        <source>Each device is read, its settings kept in a backup, the template written (address, baud rate and data format stay the device&apos;s own) and read back.</source>
        <translation>Jedes Gerät wird gelesen, seine Einstellungen werden gesichert, die Vorlage wird geschrieben (Adresse, Baudrate und Datenformat bleiben die des Geräts) und zurückgelesen.</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applytemplateform.cpp" line="49"/>
        <source>Result for each device</source>
        <translation>Ergebnis für jedes Gerät</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applytemplateform.cpp" line="59"/>
        <source>Lines</source>
        <translation>Leitungen</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applytemplateform.cpp" line="74"/>
        <source>Done: see the result of each device.</source>
        <translation>Fertig: siehe das Ergebnis jedes Geräts.</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applytemplateform.cpp" line="85"/>
        <source>Templates (*.%1)</source>
        <translation>Vorlagen (*.%1)</translation>
    </message>
    <message>
        <location filename="../../src/gui/apply/applytemplateform.cpp" line="97"/>
        <source>Applying %1…</source>
        <translation>%1 wird angewendet…</translation>
    </message>
</context>
<context>
    <name>TApplyTemplateTool</name>
    <message>
        <location filename="../../src/core/workspace/applytemplatetool.cpp" line="40"/>
        <source>The template %1 names no device type.</source>
        <translation>Die Vorlage %1 nennt keinen Gerätetyp.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/applytemplatetool.cpp" line="55"/>
        <source>%1 is busy: apply the template when the work on it has ended.</source>
        <translation>%1 ist belegt: wenden Sie die Vorlage an, wenn die Arbeit daran beendet ist.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/applytemplatetool.cpp" line="68"/>
        <source>another type</source>
        <translation>anderer Typ</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/applytemplatetool.cpp" line="80"/>
        <source>No device of the type that %1 is for is known on these lines.</source>
        <translation>An diesen Leitungen ist kein Gerät des Typs bekannt, für den %1 bestimmt ist.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../src/core/workspace/applytemplatetool.cpp" line="94"/>
        <source>Write the template %1 to the %n device(s) of the type %2 on %3? The settings of each are kept in a backup first.</source>
        <translation>
            <numerusform>Die Vorlage %1 in das %n Gerät des Typs %2 an %3 schreiben? Seine Einstellungen werden zuvor gesichert.</numerusform>
            <numerusform>Die Vorlage %1 in die %n Geräte des Typs %2 an %3 schreiben? Die Einstellungen jedes Geräts werden zuvor gesichert.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/applytemplatetool.cpp" line="128"/>
        <source>stopped before it began</source>
        <translation>angehalten, bevor es begann</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/applytemplatetool.cpp" line="174"/>
        <source>it did not answer</source>
        <translation>es hat nicht geantwortet</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/applytemplatetool.cpp" line="188"/>
        <source>the template %1</source>
        <translation>der Vorlage %1</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/applytemplatetool.cpp" line="199"/>
        <source>already as the template</source>
        <translation>bereits wie die Vorlage</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/applytemplatetool.cpp" line="221"/>
        <source>written: %1</source>
        <translation>geschrieben: %1</translation>
    </message>
    <message numerus="yes">
        <location filename="../../src/core/workspace/applytemplatetool.cpp" line="227"/>
        <source>%n value(s) written and read back</source>
        <translation>
            <numerusform>%n Wert geschrieben und zurückgelesen</numerusform>
            <numerusform>%n Werte geschrieben und zurückgelesen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TBootLib</name>
    <message>
        <location filename="../../src/core/specialfunctions/bootlib.cpp" line="338"/>
        <source>an unknown version</source>
        <translation>eine unbekannte Version</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/bootlib.cpp" line="342"/>
        <source>, an older version</source>
        <translation>, eine ältere Version</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/bootlib.cpp" line="343"/>
        <source>, the same version</source>
        <translation>, dieselbe Version</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/bootlib.cpp" line="344"/>
        <source>, a newer version</source>
        <translation>, eine neuere Version</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/bootlib.cpp" line="345"/>
        <source>The device runs %1; the image holds %2%3.</source>
        <translation>Das Gerät läuft mit %1; das Abbild enthält %2%3.</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/bootlib.cpp" line="353"/>
        <source>for every serial number</source>
        <translation>für jede Seriennummer</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/bootlib.cpp" line="355"/>
        <source>for serial numbers from %1</source>
        <translation>für Seriennummern ab %1</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/bootlib.cpp" line="358"/>
        <source>for serial numbers %1 to %2</source>
        <translation>für die Seriennummern %1 bis %2</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/bootlib.cpp" line="361"/>
        <source>&quot;%1&quot;, version %2, %3</source>
        <translation>„%1“, Version %2, %3</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/bootlib.cpp" line="363"/>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
</context>
<context>
    <name>TBusStatistics</name>
    <message>
        <location filename="../../src/core/capture/busstatistics.cpp" line="137"/>
        <source>requests %1, answers %2, timeouts %3, CRC errors %4, exceptions %5, wrong answers %6, thrown away %7</source>
        <translation>Anfragen %1, Antworten %2, Zeitüberschreitungen %3, CRC-Fehler %4, Ausnahmen %5, falsche Antworten %6, verworfen %7</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/busstatistics.cpp" line="147"/>
        <source>, response %1 ms mean, %2 ms at 95 %</source>
        <translation>, Antwortzeit %1 ms im Mittel, %2 ms bei 95 %</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/busstatistics.cpp" line="154"/>
        <source>requests %1</source>
        <translation>Anfragen %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/busstatistics.cpp" line="154"/>
        <source>answers %1</source>
        <translation>Antworten %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/busstatistics.cpp" line="156"/>
        <source>timeouts %1</source>
        <translation>Zeitüberschreitungen %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/busstatistics.cpp" line="157"/>
        <source>CRC errors %1</source>
        <translation>CRC-Fehler %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/busstatistics.cpp" line="158"/>
        <source>exceptions %1</source>
        <translation>Ausnahmen %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/busstatistics.cpp" line="159"/>
        <source>wrong answers %1</source>
        <translation>falsche Antworten %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/busstatistics.cpp" line="160"/>
        <source>thrown away %1</source>
        <translation>verworfen %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/busstatistics.cpp" line="166"/>
        <source>; %1 ms mean, %2 ms at 95 %</source>
        <translation>; %1 ms im Mittel, %2 ms bei 95 %</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/busstatistics.cpp" line="175"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/busstatistics.cpp" line="177"/>
        <source>  address %1: %2</source>
        <translation>  Adresse %1: %2</translation>
    </message>
</context>
<context>
    <name>TCheckListCombo</name>
    <message>
        <location filename="../../src/gui/registers/valueeditors.cpp" line="126"/>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/valueeditors.cpp" line="127"/>
        <source>Deselect all</source>
        <translation>Alle abwählen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/valueeditors.cpp" line="128"/>
        <source>Invert all</source>
        <translation>Auswahl umkehren</translation>
    </message>
</context>
<context>
    <name>TComPorts</name>
    <message>
        <location filename="../../src/core/modbus/comports.cpp" line="552"/>
        <source>used</source>
        <translation>belegt</translation>
    </message>
</context>
<context>
    <name>TCommissioningReport</name>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="37"/>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="39"/>
        <source>Commissioning report</source>
        <translation>Inbetriebnahmebericht</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="40"/>
        <source>%1 v%2, %3</source>
        <translation>%1 v%2, %3</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="46"/>
        <source>%1 at address %2</source>
        <translation>%1 an Adresse %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="51"/>
        <source>Serial number: %1; firmware: %2</source>
        <translation>Seriennummer: %1; Firmware: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="52"/>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="53"/>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="55"/>
        <source>Its settings were not read.</source>
        <translation>Seine Einstellungen wurden nicht gelesen.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="59"/>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="78"/>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="59"/>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="78"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="59"/>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="78"/>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="59"/>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="79"/>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="77"/>
        <source>Line</source>
        <translation>Leitung</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="77"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="77"/>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="77"/>
        <source>Device name</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="77"/>
        <source>Tag number</source>
        <translation>Messstellennummer</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="78"/>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/commissioningreport.cpp" line="78"/>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/reportexport.cpp" line="31"/>
        <source>%1 could not be written</source>
        <translation>%1 konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>TCompareFrame</name>
    <message>
        <location filename="../../src/gui/compare/compareframe.cpp" line="24"/>
        <source>Template…</source>
        <translation>Vorlage…</translation>
    </message>
    <message>
        <location filename="../../src/gui/compare/compareframe.cpp" line="26"/>
        <source>Lowest values</source>
        <translation>Kleinste Werte</translation>
    </message>
    <message>
        <location filename="../../src/gui/compare/compareframe.cpp" line="27"/>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <location filename="../../src/gui/compare/compareframe.cpp" line="30"/>
        <source>Device to compare with</source>
        <translation>Gerät zum Vergleichen</translation>
    </message>
    <message>
        <location filename="../../src/gui/compare/compareframe.cpp" line="31"/>
        <location filename="../../src/gui/compare/compareframe.cpp" line="72"/>
        <source>Compare the device&apos;s settings with…</source>
        <translation>Die Einstellungen des Geräts vergleichen mit…</translation>
    </message>
    <message>
        <location filename="../../src/gui/compare/compareframe.cpp" line="36"/>
        <source>Settings that differ</source>
        <translation>Abweichende Einstellungen</translation>
    </message>
    <message>
        <location filename="../../src/gui/compare/compareframe.cpp" line="88"/>
        <source>%1 at %2 on %3</source>
        <translation>%1 an Adresse %2 an %3</translation>
    </message>
</context>
<context>
    <name>TCompareTool</name>
    <message>
        <location filename="../../src/core/workspace/comparetool.cpp" line="20"/>
        <source>%1, address %2</source>
        <translation>%1, Adresse %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/comparetool.cpp" line="60"/>
        <source>Read the device first: its settings are compared as read from it.</source>
        <translation>Lesen Sie das Gerät zuerst: seine Einstellungen werden so verglichen, wie sie gelesen wurden.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/comparetool.cpp" line="80"/>
        <source>No setting differs from %1</source>
        <translation>Keine Einstellung weicht von %1 ab</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/comparetool.cpp" line="82"/>
        <source>One setting differs from %1</source>
        <translation>Eine Einstellung weicht von %1 ab</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/comparetool.cpp" line="83"/>
        <source>%1 settings differ from %2</source>
        <translation>%1 Einstellungen weichen von %2 ab</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/comparetool.cpp" line="112"/>
        <source>the lowest values %1 allows</source>
        <translation>den kleinsten Werten, die %1 zulässt</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/comparetool.cpp" line="91"/>
        <source>Templates (*.%1)</source>
        <translation>Vorlagen (*.%1)</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/comparetool.cpp" line="100"/>
        <source>the template %1</source>
        <translation>der Vorlage %1</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/comparetool.cpp" line="102"/>
        <source>The template %1 could not be loaded: %2</source>
        <translation>Die Vorlage %1 konnte nicht geladen werden: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/comparetool.cpp" line="121"/>
        <source>the device at %1</source>
        <translation>dem Gerät an %1</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/comparetool.cpp" line="128"/>
        <source>The device at %1 cannot be read now</source>
        <translation>Das Gerät an %1 kann jetzt nicht gelesen werden</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/comparetool.cpp" line="132"/>
        <source>Reading the device at %1…</source>
        <translation>Das Gerät an %1 wird gelesen…</translation>
    </message>
</context>
<context>
    <name>TCustomDialogForm</name>
    <message>
        <location filename="../../src/gui/auxwindows/customdialogform.cpp" line="17"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/customdialogform.cpp" line="18"/>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/customdialogform.cpp" line="19"/>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/customdialogform.cpp" line="20"/>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/customdialogform.cpp" line="21"/>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/customdialogform.cpp" line="22"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/customdialogform.cpp" line="62"/>
        <source>Don&apos;t show next time</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>TDBStrings</name>
    <message>
        <location filename="../../src/core/catalogue/dbstrings.cpp" line="33"/>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige Ganzzahl</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstrings.cpp" line="39"/>
        <source>@DD1</source>
        <translation>@DD1</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="8"/>
        <source>State of the alarm LED (ON/OFF).</source>
        <translation>Zustand der Alarm-LED (EIN/AUS).</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="9"/>
        <source>State of current output.</source>
        <translation>Zustand des Stromausgangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="10"/>
        <source>Input type.</source>
        <translation>Eingangstyp.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="11"/>
        <source>Measurement filtering rate.</source>
        <translation>Filterungsgrad der Messung.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="12"/>
        <source>Shift of measurement scale.</source>
        <translation>Verschiebung der Messskala.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="13"/>
        <source>Type of detected changes:<byte value="xd"/>
&quot;peaks&quot; - peak and next drop of the input signal of value equal at least &quot;PEA&quot;<byte value="xd"/>
&quot;drops&quot; - drop and next peak of the input signal of value equal at least &quot;PEA&quot;</source>
        <translation>Art der erkannten Änderungen:</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="18"/>
        <source>Minimal detected signal change classified as peak or drop.</source>
        <translation>Kleinste erkannte Signaländerung, die als Spitze oder Einbruch gilt.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="20"/>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="68"/>
        <source>Maximum time of displaying the peak (drop) value.</source>
        <translation>Längste Anzeigedauer des Spitzen- (Einbruch-) Werts.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="22"/>
        <source>Current output operation mode:<byte value="xd"/>
&quot;present value&quot; - driven by present measured value (from 01h register)<byte value="xd"/>
&quot;peak/drop value&quot; - driven by peak/drop value (from 06h register)</source>
        <translation>Betriebsart des Stromausgangs:</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="26"/>
        <source>Current output mode:<byte value="xd"/>
&quot;measured value&quot; - current output value in 4÷20mA mode depends on measured value (by 01h or 06h register)<byte value="xd"/>
&quot;interface&quot; - current output controlled via serial interface (by 05h register)</source>
        <translation>Modus des Stromausgangs:</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="32"/>
        <source>Extension of the bottom of the nominal output range.</source>
        <translation>Erweiterung des unteren Endes des Nennausgangsbereichs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="34"/>
        <source>Extension of the top of the nominal output range.</source>
        <translation>Erweiterung des oberen Endes des Nennausgangsbereichs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="38"/>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="98"/>
        <source>Current output value on critical exception.</source>
        <translation>Wert des Stromausgangs bei kritischem Fehler.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="39"/>
        <source>Decimal point position.<byte value="xd"/>
Change is possible for &quot;mV&quot; type input only (see 10h register).</source>
        <translation>Position des Dezimalpunkts.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="42"/>
        <source>Type of the input/sensor.</source>
        <translation>Typ des Eingangs/Sensors.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="43"/>
        <source>Type of conversion characteristic.</source>
        <translation>Art der Umrechnungskennlinie.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="44"/>
        <source>Filtration degree of the values in measurement register.</source>
        <translation>Filterungsgrad der Werte im Messregister.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="46"/>
        <source>Decimal point position (copy of main register).</source>
        <translation>Position des Dezimalpunkts (Kopie des Hauptregisters).</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="48"/>
        <source>This value is returned as result when input value is equal to the bottom border of its range.</source>
        <translation>Dieser Wert ist das Ergebnis, wenn der Eingangswert der unteren Grenze seines Bereichs entspricht.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="51"/>
        <source>This value is returned as result when input value is equal to the top border of its range.</source>
        <translation>Dieser Wert ist das Ergebnis, wenn der Eingangswert der oberen Grenze seines Bereichs entspricht.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="54"/>
        <source>Extension of the top of the nominal input range</source>
        <translation>Erweiterung des oberen Endes des Nenneingangsbereichs</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="56"/>
        <source>Shift of measurement scale. Precision for RTD input up to 0%s1°C and for TC input up to 1°C.</source>
        <translation>Verschiebung der Messskala. Auflösung beim RTD-Eingang bis 0%s1°C, beim TC-Eingang bis 1°C.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="59"/>
        <source>RTD input connection method.</source>
        <translation>Anschlussart des RTD-Eingangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="60"/>
        <source>Modbus address of device.</source>
        <translation>Modbus-Adresse des Geräts.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="61"/>
        <source>Baud rate of device.</source>
        <translation>Baudrate des Geräts.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="62"/>
        <source>Permission to write registers via RS-485 interface.</source>
        <translation>Erlaubnis, Register über die RS-485-Schnittstelle zu schreiben.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="64"/>
        <source>Additional response delay.</source>
        <translation>Zusätzliche Antwortverzögerung.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="65"/>
        <source>Maximum delay between received frames.</source>
        <translation>Längste Pause zwischen empfangenen Rahmen.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="66"/>
        <source>Type of detected changes.</source>
        <translation>Art der erkannten Änderungen.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="67"/>
        <source>Minimum detectable change.</source>
        <translation>Kleinste erkennbare Änderung.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="70"/>
        <source>Source of current output control:<byte value="xd"/>
&quot;current value&quot; - output controlled by current value (from register 01h)<byte value="xd"/>
&quot;holded value&quot; - output controlled by holded value (from register 06h)</source>
        <translation>Quelle der Steuerung des Stromausgangs:</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="75"/>
        <source>The value of &quot;X&quot; coordinate of point of the user defined characteristic.<byte value="xd"/>
Value equal minimum of the range means that this point won&apos;t be included.</source>
        <translation>Der Wert der „X“-Koordinate eines Punkts der benutzerdefinierten Kennlinie.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="80"/>
        <source>The value of &quot;Y&quot; coordinate of point of the user defined characteristic.</source>
        <translation>Der Wert der „Y“-Koordinate eines Punkts der benutzerdefinierten Kennlinie.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="84"/>
        <source>Current output mode:<byte value="xd"/>
&quot;disabled&quot; - current output disabled (ca. 2%s5 mA flows)<byte value="xd"/>
&quot;measured value&quot; - current output controlled by the measured value<byte value="xd"/>
&quot;interface&quot; - current output controlled via RS-485 interface (by 05h register)</source>
        <translation>Modus des Stromausgangs:</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="90"/>
        <source>This parameter determines the input value for which the output signal is minimal (depend of output mode).</source>
        <translation>Dieser Parameter bestimmt den Eingangswert, bei dem das Ausgangssignal minimal ist (abhängig vom Ausgangsmodus).</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="93"/>
        <source>This parameter determines the input value for which the output signal is maximal (depend of output mode).</source>
        <translation>Dieser Parameter bestimmt den Eingangswert, bei dem das Ausgangssignal maximal ist (abhängig vom Ausgangsmodus).</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="99"/>
        <source>The value of the current measurement.</source>
        <translation>Der Wert der aktuellen Messung.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="100"/>
        <source>The status of the current measurement:<byte value="xd"/>
00h – data valid<byte value="xd"/>
A0h - top border of the measurement range is exceeded<byte value="xd"/>
60h - bottom border of the measurement range is exceeded</source>
        <translation>Der Status der aktuellen Messung:</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="105"/>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="107"/>
        <source>Decimal point position.</source>
        <translation>Position des Dezimalpunkts.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="106"/>
        <source>Peak (drop) value.</source>
        <translation>Spitzen- (Einbruch-) Wert.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="108"/>
        <source>Extension of the bottom of the nominal input range</source>
        <translation>Erweiterung des unteren Endes des Nenneingangsbereichs</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="110"/>
        <source>State of active current output.</source>
        <translation>Zustand des aktiven Stromausgangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="111"/>
        <source>State of passive current output.</source>
        <translation>Zustand des passiven Stromausgangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="112"/>
        <source>State of active voltage output.</source>
        <translation>Zustand des aktiven Spannungsausgangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="113"/>
        <source>The status of the channel measurement:<byte value="xd"/>
00h – data valid<byte value="xd"/>
A0h – top border of the measurement range is exceeded<byte value="xd"/>
60h – bottom border of the measurement range is exceeded<byte value="xd"/>
C0h – sensor failure<byte value="xd"/>
10h – error of user characteristic<byte value="xd"/>
20h – waiting for the first measure<byte value="xd"/>
F0h – source of the channel is off<byte value="xd"/>
FFh – the channel is off</source>
        <translation>Der Status der Kanalmessung:</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="120"/>
        <source>The status of selected input:<byte value="xd"/>
00h – data valid<byte value="xd"/>
A0h – top border of the measurement range is exceeded<byte value="xd"/>
60h – bottom border of the measurement range is exceeded<byte value="xd"/>
C0h – sensor failure<byte value="xd"/>
10h – error of user characteristic<byte value="xd"/>
20h – waiting for the first measure<byte value="xd"/>
F0h – input is off</source>
        <translation>Der Status des gewählten Eingangs:</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="127"/>
        <source>The status of the displayed value:<byte value="xd"/>
00h – data valid<byte value="xd"/>
80h - overflow, warning &quot;-Hi-&quot; is displayed<byte value="xd"/>
40h - underflow, warning &quot;-Lo-&quot; is displayed</source>
        <translation>Der Status des angezeigten Werts:</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="132"/>
        <source>The status of the displayed value:<byte value="xd"/>
00h – data valid<byte value="xd"/>
20h – device waits for first pulse<byte value="xd"/>
A0h – alarm state, allowable frequency range is exceeded</source>
        <translation>Der Status des angezeigten Werts:</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="137"/>
        <source>The value of &quot;X&quot; coordinate of point of the recalibration characteristic.<byte value="xd"/>
Value equal minimum of the range means that this point won&apos;t be included.</source>
        <translation>Der Wert der „X“-Koordinate eines Punkts der Nachkalibrierkennlinie.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="142"/>
        <source>The value of &quot;Y&quot; coordinate of point of the recalibration characteristic.</source>
        <translation>Der Wert der „Y“-Koordinate eines Punkts der Nachkalibrierkennlinie.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="146"/>
        <source>Real measurement value of selected channel.</source>
        <translation>Tatsächlicher Messwert des gewählten Kanals.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="147"/>
        <source>The current value of measurement or calculation result.</source>
        <translation>Der aktuelle Mess- oder Rechenwert.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="149"/>
        <source>The detection of the peak can be done if the measured signal raises and drops at least the value set in this parameter.</source>
        <translation>Eine Spitze wird erkannt, wenn das Messsignal mindestens um den hier eingestellten Wert steigt und fällt.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="152"/>
        <source>Reaction of relay for critical situation.</source>
        <translation>Reaktion des Relais in einer kritischen Situation.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="153"/>
        <source>Reaction of active current output for critical situation.</source>
        <translation>Reaktion des aktiven Stromausgangs in einer kritischen Situation.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="155"/>
        <source>Reaction of passive current output for critical situation.</source>
        <translation>Reaktion des passiven Stromausgangs in einer kritischen Situation.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="157"/>
        <source>Reaction of active voltage output for critical situation.</source>
        <translation>Reaktion des aktiven Spannungsausgangs in einer kritischen Situation.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="159"/>
        <source>Activation of acoustic signal by critical situation.</source>
        <translation>Akustisches Signal in einer kritischen Situation.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="161"/>
        <source>Activation of acoustic signal by selected relay.</source>
        <translation>Akustisches Signal durch das gewählte Relais.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="163"/>
        <source>First character of the name for selected input.</source>
        <translation>Erstes Zeichen des Namens des gewählten Eingangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="165"/>
        <source>Second character of the name for selected input.</source>
        <translation>Zweites Zeichen des Namens des gewählten Eingangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="167"/>
        <source>Third character of the name for selected input.</source>
        <translation>Drittes Zeichen des Namens des gewählten Eingangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="169"/>
        <source>Fourth character of the name for selected input.</source>
        <translation>Viertes Zeichen des Namens des gewählten Eingangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="171"/>
        <source>Fifth character of the name for selected input.</source>
        <translation>Fünftes Zeichen des Namens des gewählten Eingangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="173"/>
        <source>Sixth character of the name for selected input.</source>
        <translation>Sechstes Zeichen des Namens des gewählten Eingangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="175"/>
        <source>First character of the text physical unit for selected input.</source>
        <translation>Erstes Zeichen der Einheit (Text) des gewählten Eingangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="178"/>
        <source>Second character of text physical unit for selected input.</source>
        <translation>Zweites Zeichen der Einheit (Text) des gewählten Eingangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="180"/>
        <source>Third character of text physical unit for selected input.</source>
        <translation>Drittes Zeichen der Einheit (Text) des gewählten Eingangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="182"/>
        <source>Fourth character of text physical unit for selected input.</source>
        <translation>Viertes Zeichen der Einheit (Text) des gewählten Eingangs.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="184"/>
        <source>Physical unit for calculation of temperature measurement.</source>
        <translation>Einheit für die Berechnung der Temperaturmessung.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="186"/>
        <source>The time for waiting the device to write the new value via Modbus.</source>
        <translation>Die Zeit, die das Gerät wartet, bis der neue Wert über Modbus geschrieben wird.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="189"/>
        <source>Choice of the input which will be the first source value for mathematical function.</source>
        <translation>Wahl des Eingangs, der der erste Quellwert der mathematischen Funktion ist.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="193"/>
        <source>Choice of the input which will be the second source value for mathematical function.</source>
        <translation>Wahl des Eingangs, der der zweite Quellwert der mathematischen Funktion ist.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="197"/>
        <source>Choice of the input which value will be displayed in this channel.</source>
        <translation>Wahl des Eingangs, dessen Wert in diesem Kanal angezeigt wird.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="203"/>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="204"/>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="205"/>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="249"/>
        <source>peaks</source>
        <translation>Spitzen</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="206"/>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="250"/>
        <source>drops</source>
        <translation>Einbrüche</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="207"/>
        <source>present value</source>
        <translation>aktueller Wert</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="208"/>
        <source>peak/drop value</source>
        <translation>Spitzen-/Einbruchwert</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="209"/>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="254"/>
        <source>measured value</source>
        <translation>Messwert</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="210"/>
        <source>interface</source>
        <translation>Schnittstelle</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="211"/>
        <source>no change</source>
        <translation>keine Änderung</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="212"/>
        <source>thermocouple K</source>
        <translation>Thermoelement K</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="213"/>
        <source>thermocouple S</source>
        <translation>Thermoelement S</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="214"/>
        <source>thermocouple J</source>
        <translation>Thermoelement J</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="215"/>
        <source>thermocouple T</source>
        <translation>Thermoelement T</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="216"/>
        <source>thermocouple N</source>
        <translation>Thermoelement N</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="217"/>
        <source>thermocouple R</source>
        <translation>Thermoelement R</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="218"/>
        <source>thermocouple B</source>
        <translation>Thermoelement B</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="219"/>
        <source>thermocouple E</source>
        <translation>Thermoelement E</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="220"/>
        <source>linear</source>
        <translation>linear</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="221"/>
        <source>square</source>
        <translation>quadratisch</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="222"/>
        <source>square root</source>
        <translation>Quadratwurzel</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="223"/>
        <source>user defined</source>
        <translation>benutzerdefiniert</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="224"/>
        <source>no filtration</source>
        <translation>keine Filterung</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="225"/>
        <source>time constant ca. 0%s2 sec.</source>
        <translation>Zeitkonstante ca. 0%s2 s</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="226"/>
        <source>time constant ca. 0%s4 sec.</source>
        <translation>Zeitkonstante ca. 0%s4 s</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="227"/>
        <source>time constant ca. 0%s8 sec.</source>
        <translation>Zeitkonstante ca. 0%s8 s</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="228"/>
        <source>time constant ca. 1%s5 sec.</source>
        <translation>Zeitkonstante ca. 1%s5 s</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="229"/>
        <source>time constant ca. 3 sec.</source>
        <translation>Zeitkonstante ca. 3 s</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="230"/>
        <source>4-wire</source>
        <translation>4-Leiter</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="231"/>
        <source>3-wire</source>
        <translation>3-Leiter</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="232"/>
        <source>2-wire</source>
        <translation>2-Leiter</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="233"/>
        <source>1200 bit/sec.</source>
        <translation>1200 bit/s</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="234"/>
        <source>2400 bit/sec.</source>
        <translation>2400 bit/s</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="235"/>
        <source>4800 bit/sec.</source>
        <translation>4800 bit/s</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="236"/>
        <source>9600 bit/sec.</source>
        <translation>9600 bit/s</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="237"/>
        <source>19200 bit/sec.</source>
        <translation>19200 bit/s</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="238"/>
        <source>38400 bit/sec.</source>
        <translation>38400 bit/s</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="239"/>
        <source>57600 bit/sec.</source>
        <translation>57600 bit/s</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="240"/>
        <source>115200 bit/sec.</source>
        <translation>115200 bit/s</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="241"/>
        <source>write denied</source>
        <translation>Schreiben verboten</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="242"/>
        <source>write allowed</source>
        <translation>Schreiben erlaubt</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="243"/>
        <source>no additional delay</source>
        <translation>keine zusätzliche Verzögerung</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="244"/>
        <source>10 characters</source>
        <translation>10 Zeichen</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="245"/>
        <source>20 characters</source>
        <translation>20 Zeichen</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="246"/>
        <source>50 characters</source>
        <translation>50 Zeichen</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="247"/>
        <source>100 characters</source>
        <translation>100 Zeichen</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="248"/>
        <source>200 characters</source>
        <translation>200 Zeichen</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="251"/>
        <source>current value</source>
        <translation>aktueller Wert</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="252"/>
        <source>holded value</source>
        <translation>gehaltener Wert</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="253"/>
        <source>disabled</source>
        <translation>deaktiviert</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/dbstringtables.cpp" line="255"/>
        <source>RS-485 interface</source>
        <translation>RS-485-Schnittstelle</translation>
    </message>
</context>
<context>
    <name>TDetectInfoPanel</name>
    <message>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="62"/>
        <source>(None additional information)</source>
        <translation>(Keine weiteren Informationen)</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="70"/>
        <source>Device information:</source>
        <translation>Geräteinformationen:</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="85"/>
        <source>Device front</source>
        <translation>Gerätefront</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="103"/>
        <source>Inputs</source>
        <translation>Eingänge</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="104"/>
        <source>Outputs</source>
        <translation>Ausgänge</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="105"/>
        <source>Relays</source>
        <translation>Relais</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="110"/>
        <source>No %1</source>
        <translation>Keine %1</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="136"/>
        <source>Line health</source>
        <translation>Zustand der Leitung</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="138"/>
        <source>Ask the device for its echo and the counters it keeps of its line (diagnostics, function 8)</source>
        <translation>Das Gerät nach seinem Echo und den Zählern fragen, die es über seine Leitung führt (Diagnose, Funktion 8)</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="169"/>
        <source>On the bus: %1</source>
        <translation>Auf dem Bus: %1</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="204"/>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="224"/>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="205"/>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="225"/>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/detectinfopanel.cpp" line="206"/>
        <source>Device type</source>
        <translation>Gerätetyp</translation>
    </message>
</context>
<context>
    <name>TDetectionTool</name>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="43"/>
        <source>Are you sure you want to stop automatic addressing mode?

Make sure that all devices on the network have been readressed by set 255 (FFh) or 0 address. Devices that have not been readdressed may overlap with just readdressed, which will cause problems with the configuration for each of them.</source>
        <translation>Möchten Sie den automatischen Adressierungsmodus wirklich beenden?

Stellen Sie sicher, dass alle Geräte im Netz über die Adresse 255 (FFh) oder 0 umadressiert wurden. Nicht umadressierte Geräte können sich mit gerade umadressierten überschneiden, was die Konfiguration jedes von ihnen stört.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="61"/>
        <source>Please set 255 (0xFF) or 0 address for each device on every network you want to readdress.</source>
        <translation>Bitte stellen Sie an jedem Gerät in jedem Netz, das Sie umadressieren möchten, die Adresse 255 (0xFF) oder 0 ein.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="68"/>
        <source>Looking for serial ports…</source>
        <translation>Serielle Schnittstellen werden gesucht…</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="101"/>
        <source>Please set 255 (0xFF) or 0 address for each device on this network.</source>
        <translation>Bitte stellen Sie an jedem Gerät in diesem Netz die Adresse 255 (0xFF) oder 0 ein.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="162"/>
        <source>%1 is busy: the device is shown when the work on the port has ended</source>
        <translation>%1 ist belegt: das Gerät wird angezeigt, wenn die Arbeit am Port beendet ist</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="171"/>
        <source>%1 is busy: %2 is identified when the work on the port has ended</source>
        <translation>%1 ist belegt: %2 wird erkannt, wenn die Arbeit am Port beendet ist</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="195"/>
        <source>Identifying %1 at address %2…</source>
        <translation>%1 an Adresse %2 wird erkannt…</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="209"/>
        <source>%1 identified</source>
        <translation>%1 erkannt</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="210"/>
        <source>%1 does not name itself</source>
        <translation>%1 nennt sich nicht</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="211"/>
        <source>%1 did not answer the identification</source>
        <translation>%1 hat auf die Kennungsabfrage nicht geantwortet</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="222"/>
        <source>%1 is busy: identify the device again when the work on the port has ended</source>
        <translation>%1 ist belegt: erkennen Sie das Gerät erneut, wenn die Arbeit am Port beendet ist</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="239"/>
        <source>%1 is busy: add the device when the work on the port has ended.</source>
        <translation>%1 ist belegt: Fügen Sie das Gerät hinzu, wenn die Arbeit am Port beendet ist.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="249"/>
        <source>%1 already has %2 at address %3. Replace it?</source>
        <translation>%1 hat an Adresse %3 bereits %2. Ersetzen?</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="260"/>
        <source>%1 added at address %2 of %3</source>
        <translation>%1 an Adresse %2 von %3 hinzugefügt</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="273"/>
        <source>%1 is busy: remove the device when the work on the port has ended.</source>
        <translation>%1 ist belegt: entferne das Gerät, wenn die Arbeit am Port beendet ist.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="280"/>
        <source>%1 at address %2 of %3</source>
        <translation>%1 an Adresse %2 von %3</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="284"/>
        <source>Remove %1 from the line&apos;s devices? A scan of the line finds it again if it answers.</source>
        <translation>%1 aus den Geräten der Leitung entfernen? Eine Suche auf der Leitung findet es wieder, wenn es antwortet.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/detectiontool.cpp" line="295"/>
        <source>%1 removed</source>
        <translation>%1 entfernt</translation>
    </message>
</context>
<context>
    <name>TDevice</name>
    <message>
        <location filename="../../src/core/model/device.cpp" line="115"/>
        <source>[Unknown]</source>
        <translation>[Unbekannt]</translation>
    </message>
    <message>
        <location filename="../../src/core/model/device.cpp" line="174"/>
        <source>“%1”</source>
        <comment>a name the user gave</comment>
        <translation>„%1“</translation>
    </message>
    <message>
        <location filename="../../src/core/model/device.cpp" line="176"/>
        <source>tag %1</source>
        <translation>Messstelle %1</translation>
    </message>
    <message>
        <location filename="../../src/core/model/device.cpp" line="178"/>
        <source>S/N %1</source>
        <translation>S/N %1</translation>
    </message>
    <message>
        <location filename="../../src/core/model/device.cpp" line="303"/>
        <source>Device of type %1 at address %2 is kept but not shown: %3</source>
        <translation>Gerät vom Typ %1 an Adresse %2 wird behalten, aber nicht angezeigt: %3</translation>
    </message>
    <message>
        <location filename="../../src/core/model/device.cpp" line="304"/>
        <source>Device of type %1 at address %2 was left out: %3</source>
        <translation>Gerät vom Typ %1 an Adresse %2 wurde ausgelassen: %3</translation>
    </message>
    <message>
        <location filename="../../src/core/model/device.cpp" line="370"/>
        <source>&apos;%1&apos; is not a valid device entry</source>
        <translation>„%1“ ist kein gültiger Geräteeintrag</translation>
    </message>
</context>
<context>
    <name>TDeviceBackup</name>
    <message>
        <location filename="../../src/core/model/devicebackup.cpp" line="51"/>
        <source>The settings of %1 at address %2 could not be kept before %3, so it was not started: %4</source>
        <translation>Die Einstellungen von %1 an Adresse %2 konnten vor %3 nicht gesichert werden, daher wurde es nicht begonnen: %4</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devicebackup.cpp" line="60"/>
        <source>its registers have not been read</source>
        <translation>seine Register wurden nicht gelesen</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devicebackup.cpp" line="65"/>
        <source>the device did not give the value of %1 at its last read</source>
        <translation>das Gerät hat beim letzten Lesen den Wert von %1 nicht geliefert</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devicebackup.cpp" line="70"/>
        <source>the folder %1 cannot be made</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devicebackup.cpp" line="81"/>
        <source>The settings of %1 at address %2 were kept in %3 before %4</source>
        <translation>Die Einstellungen von %1 an Adresse %2 wurden vor %4 in %3 gesichert</translation>
    </message>
</context>
<context>
    <name>TDeviceIdTexts</name>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="241"/>
        <source>Vendor</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="243"/>
        <source>Product code</source>
        <translation>Produktcode</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="245"/>
        <source>Revision</source>
        <translation>Revision</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="247"/>
        <source>Vendor URL</source>
        <translation>Hersteller-URL</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="249"/>
        <source>Product name</source>
        <translation>Produktname</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="251"/>
        <source>Model name</source>
        <translation>Modellname</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="253"/>
        <source>Application name</source>
        <translation>Anwendungsname</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="255"/>
        <source>Object %1h</source>
        <translation>Objekt %1h</translation>
    </message>
</context>
<context>
    <name>TDeviceResGetterThr</name>
    <message>
        <location filename="../../src/core/related/deviceresgetterthr.cpp" line="38"/>
        <source>The pictures of related products cannot be kept in the folder %1 (%2); they are downloaded each time they are shown.</source>
        <translation>Die Bilder verwandter Produkte können nicht im Ordner %1 abgelegt werden (%2); sie werden bei jeder Anzeige neu heruntergeladen.</translation>
    </message>
</context>
<context>
    <name>TDeviceTreeModel</name>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="114"/>
        <source>Baudrate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="105"/>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="116"/>
        <source>Timeout</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="104"/>
        <source>RTU over TCP (serial device server)</source>
        <translation>RTU über TCP (serieller Geräteserver)</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="104"/>
        <source>Modbus TCP</source>
        <translation>Modbus TCP</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="107"/>
        <source>Connect timeout</source>
        <translation>Verbindungs-Timeout</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="109"/>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="118"/>
        <source>Repeats</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="120"/>
        <source>Data format</source>
        <translation>Datenformat</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="132"/>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="134"/>
        <source>detect only</source>
        <translation>nur erkennen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="147"/>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="364"/>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="151"/>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="270"/>
        <source>Devices:</source>
        <translation>Geräte:</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="365"/>
        <source>Tag number</source>
        <translation>Messstellennummer</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="371"/>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="373"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="375"/>
        <source>S/N</source>
        <translation>S/N</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/devicetreemodel.cpp" line="377"/>
        <source>Tag</source>
        <translation>Mst.</translation>
    </message>
</context>
<context>
    <name>TDiagnostics</name>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="27"/>
        <source>The device has no diagnostics (function 8): %1</source>
        <translation>Das Gerät hat keine Diagnose (Funktion 8): %1</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="29"/>
        <source>The echo failed: %1</source>
        <translation>Das Echo ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="30"/>
        <source>Echo: answered</source>
        <translation>Echo: beantwortet</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="32"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="53"/>
        <source>echo</source>
        <translation>Echo</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="55"/>
        <source>restart communications</source>
        <translation>Kommunikation neu starten</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="57"/>
        <source>diagnostic register</source>
        <translation>Diagnoseregister</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="59"/>
        <source>listen only</source>
        <translation>Nur zuhören</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="61"/>
        <source>clear counters</source>
        <translation>Zähler löschen</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="63"/>
        <source>bus messages</source>
        <translation>Busnachrichten</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="65"/>
        <source>bus CRC errors</source>
        <translation>CRC-Fehler am Bus</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="67"/>
        <source>exceptions</source>
        <translation>Ausnahmen</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="69"/>
        <source>messages to the device</source>
        <translation>Nachrichten an das Gerät</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="71"/>
        <source>messages not answered</source>
        <translation>Unbeantwortete Nachrichten</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="73"/>
        <source>NAKs</source>
        <translation>NAKs</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="75"/>
        <source>busy answers</source>
        <translation>Antworten „beschäftigt“</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="77"/>
        <source>character overruns</source>
        <translation>Zeichenüberläufe</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/diagnostics.cpp" line="79"/>
        <source>clear overrun counter</source>
        <translation>Überlaufzähler löschen</translation>
    </message>
</context>
<context>
    <name>TDiagnosticsTool</name>
    <message>
        <location filename="../../src/core/workspace/diagnosticstool.cpp" line="20"/>
        <source>%1 is busy: ask when the work on it has ended.</source>
        <translation>%1 ist belegt: fragen Sie, wenn die Arbeit daran beendet ist.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/diagnosticstool.cpp" line="43"/>
        <source>The line could not be opened.</source>
        <translation>Die Leitung konnte nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>TDifferencesModel</name>
    <message>
        <location filename="../../src/gui/compare/differencesmodel.cpp" line="49"/>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <location filename="../../src/gui/compare/differencesmodel.cpp" line="51"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../../src/gui/compare/differencesmodel.cpp" line="53"/>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <location filename="../../src/gui/compare/differencesmodel.cpp" line="55"/>
        <source>Compared with</source>
        <translation>Verglichen mit</translation>
    </message>
</context>
<context>
    <name>TEvaluator</name>
    <message>
        <location filename="../../src/core/script/evaluator.cpp" line="118"/>
        <source>Wrong number of arguments for &apos;%1&apos;</source>
        <translation>Falsche Anzahl von Argumenten für &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="../../src/core/script/evaluator.cpp" line="132"/>
        <source>Step limit exceeded: the script runs too long</source>
        <translation>Schrittgrenze überschritten: das Skript läuft zu lange</translation>
    </message>
    <message>
        <location filename="../../src/core/script/evaluator.cpp" line="143"/>
        <source>Routine calls nested too deeply</source>
        <translation>Routinenaufrufe zu tief verschachtelt</translation>
    </message>
    <message>
        <location filename="../../src/core/script/evaluator.cpp" line="258"/>
        <source>Boolean expected but %1 found</source>
        <translation>Boolean erwartet, aber %1 gefunden</translation>
    </message>
    <message>
        <location filename="../../src/core/script/evaluator.cpp" line="436"/>
        <source>Exception raised</source>
        <translation>Exception ausgelöst</translation>
    </message>
    <message>
        <location filename="../../src/core/script/evaluator.cpp" line="581"/>
        <source>A single character expected</source>
        <translation>Ein einzelnes Zeichen erwartet</translation>
    </message>
</context>
<context>
    <name>TEventLogModel</name>
    <message>
        <location filename="../../src/gui/app/eventlogmodel.cpp" line="79"/>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/eventlogmodel.cpp" line="81"/>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/eventlogmodel.cpp" line="83"/>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>TEventsLogFrame</name>
    <message>
        <location filename="../../src/gui/app/eventslogframe.cpp" line="16"/>
        <location filename="../../src/gui/app/eventslogframe.cpp" line="24"/>
        <source>Event log</source>
        <translation>Ereignisprotokoll</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/eventslogframe.cpp" line="18"/>
        <source>Autoscroll</source>
        <translation>Automatisch scrollen</translation>
    </message>
</context>
<context>
    <name>TFrameDecode</name>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="108"/>
        <source>Request</source>
        <translation>Anfrage</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="110"/>
        <location filename="../../src/core/capture/framedecode.cpp" line="134"/>
        <source>Answer</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="112"/>
        <source>Exception</source>
        <translation>Ausnahme</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="114"/>
        <location filename="../../src/core/capture/framedecode.cpp" line="138"/>
        <source>CRC error</source>
        <translation>CRC-Fehler</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="116"/>
        <source>Wrong answer</source>
        <translation>Falsche Antwort</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="118"/>
        <source>Timeout</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="120"/>
        <source>Thrown away</source>
        <translation>Verworfen</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="22"/>
        <source>Diagnostics, sub-function %1</source>
        <translation>Diagnose, Unterfunktion %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="23"/>
        <source>Diagnostics: %1</source>
        <translation>Diagnose: %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="31"/>
        <source>Read identification, basic, from object %1</source>
        <translation>Identifikation lesen, Basis, ab Objekt %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="32"/>
        <source>Read identification, basic</source>
        <translation>Identifikation lesen, Basis</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="34"/>
        <source>Read identification, regular, from object %1</source>
        <translation>Identifikation lesen, regulär, ab Objekt %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="35"/>
        <source>Read identification, regular</source>
        <translation>Identifikation lesen, regulär</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="38"/>
        <source>Read identification, extended, from object %1</source>
        <translation>Identifikation lesen, erweitert, ab Objekt %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="39"/>
        <source>Read identification, extended</source>
        <translation>Identifikation lesen, erweitert</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="41"/>
        <source>Read identification object %1</source>
        <translation>Identifikationsobjekt %1 lesen</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="59"/>
        <source>Identification: %1; more from object %2</source>
        <translation>Identifikation: %1; weitere ab Objekt %2</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="62"/>
        <source>Identification: %1</source>
        <translation>Identifikation: %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="106"/>
        <source>Read coils %1 ×%2</source>
        <translation>Coils lesen %1 ×%2</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="108"/>
        <source>Read discrete inputs %1 ×%2</source>
        <translation>Digitaleingänge lesen %1 ×%2</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="110"/>
        <source>Read holding %1 ×%2</source>
        <translation>Holding lesen %1 ×%2</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="112"/>
        <source>Read input %1 ×%2</source>
        <translation>Input lesen %1 ×%2</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="114"/>
        <source>Write coil %1 on</source>
        <translation>Coil %1 ein schreiben</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="115"/>
        <source>Write coil %1 off</source>
        <translation>Coil %1 aus schreiben</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="117"/>
        <source>Write coils %1 ×%2: %3</source>
        <translation>Coils schreiben %1 ×%2: %3</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="122"/>
        <source>Write %1 ×%2</source>
        <translation>Schreiben %1 ×%2</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="126"/>
        <source>Report slave ID</source>
        <translation>Slave-ID abfragen</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="132"/>
        <source>Function 43/%1</source>
        <translation>Funktion 43/%1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="133"/>
        <source>Function %1</source>
        <translation>Funktion %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="144"/>
        <source>1 value</source>
        <translation>1 Wert</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="145"/>
        <source>%1 values</source>
        <translation>%1 Werte</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="148"/>
        <source>Coils %1</source>
        <translation>Coils %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="150"/>
        <source>Inputs %1</source>
        <translation>Eingänge %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="155"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="159"/>
        <source>%1, answered</source>
        <translation>%1, beantwortet</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="169"/>
        <source>Written coil %1 on</source>
        <translation>Coil %1 ein geschrieben</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="170"/>
        <source>Written coil %1 off</source>
        <translation>Coil %1 aus geschrieben</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="172"/>
        <source>Written coils %1 ×%2</source>
        <translation>Coils geschrieben %1 ×%2</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="173"/>
        <source>Written %1 ×%2</source>
        <translation>Geschrieben %1 ×%2</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="188"/>
        <source>from %1: %2</source>
        <translation>ab %1: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="197"/>
        <source>Request:  %1</source>
        <translation>Anfrage:  %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="200"/>
        <source>Sent to every device of the line; none answers a broadcast.</source>
        <translation>An jedes Gerät der Leitung gesendet; auf einen Broadcast antwortet keines.</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="202"/>
        <source>No answer: %1</source>
        <translation>Keine Antwort: %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="203"/>
        <source>Answer:   %1</source>
        <translation>Antwort:  %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="205"/>
        <source>Decoded:  %1</source>
        <translation>Bedeutet: %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/pdutexts.cpp" line="152"/>
        <source>Slave ID, %1 bytes</source>
        <translation>Slave-ID, %1 Bytes</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="136"/>
        <location filename="../../src/core/capture/framedecode.cpp" line="171"/>
        <source>exception %1</source>
        <translation>Ausnahme %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="140"/>
        <source>no answer: the line failed</source>
        <translation>keine Antwort: die Leitung ist ausgefallen</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="141"/>
        <source>wrong, cut-off or over-long answer</source>
        <translation>falsche, abgeschnittene oder zu lange Antwort</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="143"/>
        <source>timeout after %1 ms</source>
        <translation>Zeitüberschreitung nach %1 ms</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="146"/>
        <source>thrown away: a late answer or noise, 1 byte</source>
        <translation>verworfen: eine späte Antwort oder Störung, 1 Byte</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/framedecode.cpp" line="147"/>
        <source>thrown away: a late answer or noise, %1 bytes</source>
        <translation>verworfen: eine späte Antwort oder Störung, %1 Bytes</translation>
    </message>
</context>
<context>
    <name>TGuiEventLog</name>
    <message>
        <location filename="../../src/gui/app/guieventlog.cpp" line="21"/>
        <source>Error in saving &quot;Event log&quot; to file!</source>
        <translation>Fehler beim Speichern des Ereignisprotokolls in die Datei!</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/guieventlog.cpp" line="22"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>TLexer</name>
    <message>
        <location filename="../../src/core/script/lexer.cpp" line="133"/>
        <source>Unterminated comment</source>
        <translation>Nicht abgeschlossener Kommentar</translation>
    </message>
    <message>
        <location filename="../../src/core/script/lexer.cpp" line="190"/>
        <source>Number out of range: %1</source>
        <translation>Zahl außerhalb des Bereichs: %1</translation>
    </message>
    <message>
        <location filename="../../src/core/script/lexer.cpp" line="202"/>
        <source>Number out of range</source>
        <translation>Zahl außerhalb des Bereichs</translation>
    </message>
    <message>
        <location filename="../../src/core/script/lexer.cpp" line="206"/>
        <source>Hexadecimal digit expected</source>
        <translation>Hexadezimalziffer erwartet</translation>
    </message>
    <message>
        <location filename="../../src/core/script/lexer.cpp" line="220"/>
        <source>Unterminated string</source>
        <translation>Nicht abgeschlossene Zeichenkette</translation>
    </message>
    <message>
        <location filename="../../src/core/script/lexer.cpp" line="252"/>
        <source>Invalid character code</source>
        <translation>Ungültiger Zeichencode</translation>
    </message>
    <message>
        <location filename="../../src/core/script/lexer.cpp" line="279"/>
        <source>Unexpected character &apos;%1&apos;</source>
        <translation>Unerwartetes Zeichen &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>TLineSetting</name>
    <message>
        <location filename="../../src/core/modbus/linesetting.cpp" line="69"/>
        <source>%1 is no baud rate of the table</source>
        <translation>%1 ist keine Baudrate der Tabelle</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/linesetting.cpp" line="86"/>
        <source>%1 is no data format (8N1, 8N2, 8E1 or 8O1)</source>
        <translation>%1 ist kein Datenformat (8N1, 8N2, 8E1 oder 8O1)</translation>
    </message>
</context>
<context>
    <name>TLineUrl</name>
    <message>
        <location filename="../../src/core/modbus/lineurl.cpp" line="43"/>
        <source>a network line starts with tcp:// or rtu+tcp://</source>
        <translation>eine Netzwerkleitung beginnt mit tcp:// oder rtu+tcp://</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/lineurl.cpp" line="52"/>
        <location filename="../../src/core/modbus/lineurl.cpp" line="62"/>
        <source>an IPv6 address is written in brackets, followed by :PORT</source>
        <translation>eine IPv6-Adresse steht in eckigen Klammern, gefolgt von :PORT</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/lineurl.cpp" line="59"/>
        <source>the port is missing (HOST:PORT)</source>
        <translation>der Port fehlt (HOST:PORT)</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/lineurl.cpp" line="66"/>
        <source>the host is missing (HOST:PORT)</source>
        <translation>der Host fehlt (HOST:PORT)</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/lineurl.cpp" line="75"/>
        <source>the host &quot;%1&quot; is no name or address</source>
        <translation>der Host „%1“ ist kein Name und keine Adresse</translation>
    </message>
    <message>
        <location filename="../../src/core/modbus/lineurl.cpp" line="81"/>
        <source>the port must be a number from 1 to 65535</source>
        <translation>der Port muss eine Zahl von 1 bis 65535 sein</translation>
    </message>
</context>
<context>
    <name>TListenThr</name>
    <message>
        <location filename="../../src/core/workers/listenthr.cpp" line="12"/>
        <source>%1 cannot be opened.</source>
        <translation>%1 lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/listenthr.cpp" line="19"/>
        <source>%1 failed while it was listened to.</source>
        <translation>%1 ist beim Mithören ausgefallen.</translation>
    </message>
</context>
<context>
    <name>TListenTool</name>
    <message>
        <location filename="../../src/core/workspace/listentool.cpp" line="16"/>
        <source>%1 is busy; listening can begin when its work has ended.</source>
        <translation>%1 ist belegt; das Mithören kann beginnen, wenn seine Arbeit beendet ist.</translation>
    </message>
</context>
<context>
    <name>TMBDetectDevicesThr</name>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="94"/>
        <source>%1 could not be opened</source>
        <translation>%1 ließ sich nicht öffnen</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="139"/>
        <source>%1 cannot be reached: %2</source>
        <translation>%1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="141"/>
        <source>nothing but broken answers came</source>
        <translation>es kamen nur fehlerhafte Antworten</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="142"/>
        <source>%1; the detection on it stopped</source>
        <translation>%1; die Erkennung darauf wurde beendet</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="173"/>
        <source>There are no free addresses to readdress the device %1 on %2 port</source>
        <translation>Keine freie Adresse, um das Gerät %1 am Anschluss %2 umzuadressieren</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="193"/>
        <source>Device %1 was found at address %2 on %3 port</source>
        <translation>Gerät %1 wurde an Adresse %2 am Anschluss %3 gefunden</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="196"/>
        <source>Received additional information from the device %1</source>
        <translation>Zusätzliche Informationen vom Gerät %1 empfangen</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="222"/>
        <source>Another maker&apos;s device answers at address %1 on %2 port: %3; add it with its register map</source>
        <translation>An Adresse %1 des Ports %2 antwortet ein Gerät eines anderen Herstellers: %3; fügen Sie es mit seiner Registertabelle hinzu</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="246"/>
        <source>Device %1 at address %2 answers after %3 ms: the detection on %4 waits %5 ms at each address from now on</source>
        <translation>Gerät %1 an Adresse %2 antwortet nach %3 ms: die Erkennung an %4 wartet von jetzt an %5 ms an jeder Adresse</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="190"/>
        <location filename="../../src/core/workers/detectdevices.cpp" line="206"/>
        <source>Error while device detection at address %1 on %2 port</source>
        <translation>Fehler bei der Gerätesuche an Adresse %1 am Anschluss %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="269"/>
        <source>Address %1 on %2 port is used by another device and is skipped</source>
        <translation>Adresse %1 am Port %2 ist von einem anderen Gerät belegt und wird übersprungen</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="283"/>
        <source>Device was readdress from %1 to %2 on %3 port</source>
        <translation>Gerät wurde am Anschluss %3 von Adresse %1 auf %2 umadressiert</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/detectdevices.cpp" line="288"/>
        <source>Device can not be readdress from %1 to %2 on %3 port</source>
        <translation>Gerät kann am Anschluss %3 nicht von Adresse %1 auf %2 umadressiert werden</translation>
    </message>
</context>
<context>
    <name>TMBDeviceThr</name>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="101"/>
        <source>Error while writing register %1h of the device at address %2</source>
        <translation>Fehler beim Schreiben von Register %1h des Geräts an Adresse %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="102"/>
        <source>Error while reading register %1h of the device at address %2</source>
        <translation>Fehler beim Lesen von Register %1h des Geräts an Adresse %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="209"/>
        <source>The device at address %1 does not answer</source>
        <translation>Das Gerät an Adresse %1 antwortet nicht</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="248"/>
        <source>Error while perform the command #%1 of the device at address %2</source>
        <translation>Fehler beim Ausführen des Befehls #%1 des Geräts an Adresse %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="336"/>
        <source>Reading registers of the device at address %1 has been started</source>
        <translation>Lesen der Register des Geräts an Adresse %1 begonnen</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="348"/>
        <source>Reading %1 registers of the device at address %2 has been done</source>
        <translation>%1 Register des Geräts an Adresse %2 gelesen</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="358"/>
        <source>Writing %1 registers of the device at address %2 has been started</source>
        <translation>Schreiben von %1 Registern des Geräts an Adresse %2 begonnen</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="364"/>
        <source>Writing registers of the device at address %1 has been done</source>
        <translation>Register des Geräts an Adresse %1 geschrieben</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/devicethr.cpp" line="376"/>
        <source>Sending a special command of the device at address %1 has been done</source>
        <translation>Der Sonderbefehl an das Gerät an Adresse %1 wurde gesendet</translation>
    </message>
</context>
<context>
    <name>TMBSweepThr</name>
    <message>
        <location filename="../../src/core/workers/sweepdevices.cpp" line="77"/>
        <source>%1 was found at address %2 on %3 at %4</source>
        <translation>%1 wurde an Adresse %2 an %3 mit %4 gefunden</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/sweepdevices.cpp" line="81"/>
        <source>Something answers at address %1 on %2 at another setting than %3</source>
        <translation>An Adresse %1 an %2 antwortet etwas mit einer anderen Einstellung als %3</translation>
    </message>
</context>
<context>
    <name>TMBUpdFirmwareThr</name>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="57"/>
        <source>A firmware update needs a serial port: the loader switches the line&apos;s speed, which a network line (%1) cannot do.</source>
        <translation>Ein Firmware-Update braucht einen seriellen Port: der Lader schaltet die Geschwindigkeit der Leitung um, was eine Netzwerkleitung (%1) nicht kann.</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="77"/>
        <source>%1 at address %2</source>
        <translation>%1 an Adresse %2</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="79"/>
        <source>The firmware of %1 was updated</source>
        <translation>Die Firmware von %1 wurde aktualisiert</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="81"/>
        <source>The firmware update of %1 was cancelled</source>
        <translation>Die Firmware-Aktualisierung von %1 wurde abgebrochen</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="83"/>
        <source>The firmware update of %1 failed (code %2)</source>
        <translation>Die Firmware-Aktualisierung von %1 ist fehlgeschlagen (Code %2)</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="97"/>
        <source>Another firmware update is using %1. Please wait until it has finished.</source>
        <translation>Ein anderes Firmware-Update verwendet %1. Bitte warten Sie, bis es abgeschlossen ist.</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="105"/>
        <source>The firmware image %1 is not meant for this device, whose serial number is %2. Nothing was sent to the device.</source>
        <translation>Das Firmware-Abbild %1 ist nicht für dieses Gerät mit der Seriennummer %2 bestimmt. An das Gerät wurde nichts gesendet.</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="111"/>
        <source>The device can not be restarted.<byte value="xd"/>
If you sure there is no problem with connection, please click &quot;Yes&quot;, then restart the device manually.<byte value="xd"/>
<byte value="xd"/>
Do you want to try update the device with manual restart?</source>
        <translation>Das Gerät kann nicht neu gestartet werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="135"/>
        <source>Firmware uploading error! Please check a connection between device and PC.</source>
        <translation>Fehler beim Hochladen der Firmware! Bitte prüfen Sie die Verbindung zwischen Gerät und PC.</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="136"/>
        <source>Code: %1</source>
        <translation>Code: %1</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="191"/>
        <source>The bootloader that answered belongs to another device (%1, serial number %2), not to %3 (serial number %4). Nothing was programmed.</source>
        <translation>Der Bootloader, der geantwortet hat, gehört zu einem anderen Gerät (%1, Seriennummer %2), nicht zu %3 (Seriennummer %4). Es wurde nichts programmiert.</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="226"/>
        <source>The firmware image %1 does not fit this device: it holds data up to page %2, but the bootloader of the device (version %3.%4) has %5 pages, of which pages 0 to %6 can be programmed. Nothing was erased; the device runs its old firmware again.</source>
        <translation>Das Firmware-Abbild %1 passt nicht zu diesem Gerät: Es enthält Daten bis Seite %2, der Bootloader des Geräts (Version %3.%4) hat aber %5 Seiten, von denen die Seiten 0 bis %6 programmiert werden können. Es wurde nichts gelöscht; das Gerät arbeitet wieder mit seiner alten Firmware.</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="242"/>
        <source>The firmware update was cancelled before anything was written. The device runs its old firmware again.</source>
        <translation>Die Firmware-Aktualisierung wurde abgebrochen, bevor etwas geschrieben wurde. Das Gerät arbeitet wieder mit seiner alten Firmware.</translation>
    </message>
    <message>
        <location filename="../../src/core/specialfunctions/updfirmwarethr.cpp" line="246"/>
        <source>The firmware update was cancelled after %1 of %2 pages. The firmware in the device is incomplete, so the device may stay in its bootloader or not work properly. Run the update again to finish it; if the device no longer answers, answer Yes when asked to restart it by hand.</source>
        <translation>Die Firmware-Aktualisierung wurde nach %1 von %2 Seiten abgebrochen. Die Firmware im Gerät ist unvollständig; das Gerät bleibt womöglich in seinem Bootloader oder arbeitet nicht richtig. Führen Sie die Aktualisierung erneut aus, um sie abzuschließen; antwortet das Gerät nicht mehr, antworten Sie mit Ja, wenn gefragt wird, ob Sie es von Hand neu starten.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="59"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="62"/>
        <source>Commissioning report...</source>
        <translation>Inbetriebnahmebericht...</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="63"/>
        <source>Every device of the lines with its identity and settings, as last read, as HTML, CSV or PDF</source>
        <translation>Jedes Gerät der Leitungen mit seiner Identität und seinen Einstellungen, wie zuletzt gelesen, als HTML, CSV oder PDF</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="70"/>
        <source>Import register map...</source>
        <translation>Registertabelle importieren...</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="71"/>
        <source>Makes a device type of your own from another maker&apos;s register map (CSV)</source>
        <translation>Erstellt einen eigenen Gerätetyp aus der Registertabelle eines anderen Herstellers (CSV)</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="73"/>
        <source>Export register map...</source>
        <translation>Registertabelle exportieren...</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="74"/>
        <source>Writes one of your own device types as a register map (CSV)</source>
        <translation>Schreibt einen Ihrer eigenen Gerätetypen als Registertabelle (CSV)</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="77"/>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="78"/>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="79"/>
        <source>Quits the application</source>
        <translation>Beendet das Programm</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="82"/>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="84"/>
        <source>Skin</source>
        <translation>Design</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="100"/>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="102"/>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="108"/>
        <source>Serial port check...</source>
        <translation>Prüfung der seriellen Ports...</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="111"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="113"/>
        <source>Supported devices...</source>
        <translation>Unterstützte Geräte...</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="116"/>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="124"/>
        <source>Registers</source>
        <translation>Register</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="165"/>
        <source>Event log</source>
        <translation>Ereignisprotokoll</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="170"/>
        <source>Traffic</source>
        <translation>Verkehr</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="183"/>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="184"/>
        <source>Show/Hide Events Log</source>
        <translation>Ereignisprotokoll ein-/ausblenden</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="204"/>
        <location filename="../../src/gui/app/mainform.cpp" line="206"/>
        <source>Live values</source>
        <translation>Live-Werte</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="319"/>
        <source>A firmware update is running. The program can be closed when it has ended; stopping it now would leave the device without firmware.</source>
        <translation>Ein Firmware-Update läuft. Das Programm kann geschlossen werden, wenn es beendet ist; ein Abbruch jetzt würde das Gerät ohne Firmware zurücklassen.</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="334"/>
        <source>The settings could not be saved to main.db. The changes made since the program started are lost.</source>
        <translation>Die Einstellungen konnten nicht in main.db gespeichert werden. Die Änderungen seit dem Programmstart gehen verloren.</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="336"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="348"/>
        <source>%1 at address %2 on %3</source>
        <translation>%1 an Adresse %2 an %3</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="357"/>
        <source>Edited values of %1 have not been written to the device.</source>
        <translation>Geänderte Werte von %1 wurden noch nicht ins Gerät geschrieben.</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="359"/>
        <source>Yes writes them and keeps the window open to show the result; No closes and discards them.</source>
        <translation>Ja schreibt sie und lässt das Fenster offen, um das Ergebnis zu zeigen; Nein schließt und verwirft sie.</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="361"/>
        <source>Yes closes and discards them; No keeps the window open to write them.</source>
        <translation>Ja schließt und verwirft sie; Nein lässt das Fenster offen, um sie zu schreiben.</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="392"/>
        <source>The template %1 could not be loaded: %2</source>
        <translation>Die Vorlage %1 konnte nicht geladen werden: %2</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="398"/>
        <source>The template %1 names no device type.</source>
        <translation>Die Vorlage %1 nennt keinen Gerätetyp.</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="406"/>
        <source>The template %1 is for a device of the type &quot;%2&quot;, and none is known yet. Detect the devices on its line, select the device and open the template with Open... on the Registers page.</source>
        <translation>Die Vorlage %1 ist für ein Gerät vom Typ „%2“, und noch ist keines bekannt. Suchen Sie die Geräte an seiner Leitung, wählen Sie das Gerät und öffnen Sie die Vorlage mit „Öffnen...“ auf der Seite „Register“.</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="409"/>
        <source>(not named)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message numerus="yes">
        <location filename="../../src/gui/app/mainform.cpp" line="418"/>
        <source>%n more device(s) of this type are known: select one and open the template there to load it into that one.</source>
        <translation>
            <numerusform>Ein weiteres Gerät dieses Typs ist bekannt: Wählen Sie es und öffnen Sie die Vorlage dort, um sie in dieses zu laden.</numerusform>
            <numerusform>%n weitere Geräte dieses Typs sind bekannt: Wählen Sie eines und öffnen Sie die Vorlage dort, um sie in dieses zu laden.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="432"/>
        <source>No devices are known: detect them first.</source>
        <translation>Es sind keine Geräte bekannt: erkennen Sie sie zuerst.</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="437"/>
        <source>Web page (*.html);;Table (*.csv);;PDF (*.pdf)</source>
        <translation>Webseite (*.html);;Tabelle (*.csv);;PDF (*.pdf)</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/mainform.cpp" line="444"/>
        <source>Report saved as %1</source>
        <translation>Bericht gespeichert als %1</translation>
    </message>
</context>
<context>
    <name>TModbusThr</name>
    <message>
        <location filename="../../src/core/workers/modbusthr.cpp" line="71"/>
        <source>The work on port %1 was stopped by an error: %2</source>
        <translation>Die Arbeit am Port %1 wurde durch einen Fehler beendet: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/modbusthr.cpp" line="76"/>
        <source>The work on port %1 was stopped by an unknown error</source>
        <translation>Die Arbeit am Port %1 wurde durch einen unbekannten Fehler beendet</translation>
    </message>
    <message>
        <location filename="../../src/core/workers/modbusthr.cpp" line="122"/>
        <source>The connection to %1 dropped and was made again; reconnections: %2</source>
        <translation>Die Verbindung zu %1 brach ab und wurde wieder hergestellt; Neuverbindungen: %2</translation>
    </message>
</context>
<context>
    <name>TPhUnitGrid</name>
    <message>
        <location filename="../../src/gui/specialfunctions/phunitgrid.cpp" line="9"/>
        <source>Picture of Physical Unit</source>
        <translation>Bild der physikalischen Einheit</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/phunitgrid.cpp" line="10"/>
        <source>Pixel grid of 24 by 16 pixels: the left mouse button draws, with Ctrl held it erases</source>
        <translation>Pixelraster von 24 mal 16 Pixeln: die linke Maustaste zeichnet, mit gedrückter Strg-Taste radiert sie</translation>
    </message>
</context>
<context>
    <name>TRawRegisterTexts</name>
    <message>
        <location filename="../../src/core/workspace/rawregisters.cpp" line="82"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawregisters.cpp" line="84"/>
        <source>Address (hex)</source>
        <translation>Adresse (hex)</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawregisters.cpp" line="86"/>
        <source>Modicon</source>
        <translation>Modicon</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawregisters.cpp" line="88"/>
        <source>u16</source>
        <translation>u16</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawregisters.cpp" line="90"/>
        <source>s16</source>
        <translation>s16</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawregisters.cpp" line="92"/>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawregisters.cpp" line="100"/>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawregisters.cpp" line="224"/>
        <source>not read</source>
        <translation>nicht gelesen</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawregisters.cpp" line="229"/>
        <source>no register (%1)</source>
        <translation>kein Register (%1)</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawregisters.cpp" line="306"/>
        <source>Discrete input %1</source>
        <translation>Digitaleingang %1</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawregisters.cpp" line="306"/>
        <source>Coil %1</source>
        <translation>Coil %1</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawregisters.cpp" line="307"/>
        <source>Register %1</source>
        <translation>Register %1</translation>
    </message>
</context>
<context>
    <name>TRawRegistersForm</name>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="36"/>
        <source>Raw registers</source>
        <translation>Rohe Register</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="38"/>
        <source>Line</source>
        <translation>Leitung</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="39"/>
        <source>Device address</source>
        <translation>Geräteadresse</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="41"/>
        <source>Register kind</source>
        <translation>Registerart</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="42"/>
        <source>Holding registers (function 3)</source>
        <translation>Holding-Register (Funktion 3)</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="43"/>
        <source>Input registers (function 4)</source>
        <translation>Input-Register (Funktion 4)</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="44"/>
        <source>First register address</source>
        <translation>Adresse des ersten Registers</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="46"/>
        <source>First register as data sheets print it</source>
        <translation>Erstes Register, wie Datenblätter es drucken</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="48"/>
        <source>The first register as data sheets print it: 40001 is holding register 0, 30001 input register 0</source>
        <translation>Das erste Register, wie Datenblätter es drucken: 40001 ist Holding-Register 0, 30001 Input-Register 0</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="51"/>
        <source>Number of registers</source>
        <translation>Anzahl der Register</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="54"/>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="261"/>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="54"/>
        <source>Read or stop reading</source>
        <translation>Lesen oder das Lesen anhalten</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="55"/>
        <source>Reading shown in every order</source>
        <translation>In jeder Reihenfolge gezeigte Lesart</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="59"/>
        <source>The value each register starts, in the four word and byte orders; the plausible ones are marked</source>
        <translation>Der Wert, den jedes Register beginnt, in den vier Wort- und Bytereihenfolgen; die plausiblen sind markiert</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="61"/>
        <source>Register map format</source>
        <translation>Format der Registertabelle</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="62"/>
        <source>16-bit registers</source>
        <translation>16-Bit-Register</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="65"/>
        <source>Save the register map as 16-bit registers, or as the reading in this order</source>
        <translation>Die Registertabelle als 16-Bit-Register speichern oder als die Lesart in dieser Reihenfolge</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="67"/>
        <source>Registers read</source>
        <translation>Gelesene Register</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="82"/>
        <source>Value to write</source>
        <translation>Zu schreibender Wert</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="83"/>
        <source>42, -1 or 0x2A</source>
        <translation>42, -1 oder 0x2A</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="84"/>
        <source>A decimal value (negative for a signed one) or 0x and a hexadecimal value</source>
        <translation>Ein Dezimalwert (negativ für einen vorzeichenbehafteten) oder 0x und ein hexadezimaler Wert</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="86"/>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="87"/>
        <source>Write the value to the selected register</source>
        <translation>Den Wert in das gewählte Register schreiben</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="88"/>
        <source>Writes the value to the selected holding register and reads it back</source>
        <translation>Schreibt den Wert in das gewählte Holding-Register und liest ihn zurück</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="89"/>
        <source>Save as register map...</source>
        <translation>Als Registertabelle speichern...</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="90"/>
        <source>Save as register map</source>
        <translation>Als Registertabelle speichern</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="91"/>
        <source>Saves the registers read as the start of a register map (CSV)</source>
        <translation>Speichert die gelesenen Register als Anfang einer Registertabelle (CSV)</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="92"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="106"/>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="107"/>
        <source>&amp;Kind:</source>
        <translation>A&amp;rt:</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="108"/>
        <source>&amp;Start:</source>
        <translation>&amp;Start:</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="109"/>
        <source>&amp;Modicon:</source>
        <translation>&amp;Modicon:</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="110"/>
        <source>&amp;Count:</source>
        <translation>A&amp;nzahl:</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="114"/>
        <source>&amp;Value:</source>
        <translation>&amp;Wert:</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="120"/>
        <source>&amp;Reading:</source>
        <translation>&amp;Lesart:</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="124"/>
        <source>Map &amp;as:</source>
        <translation>Tabelle &amp;als:</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="174"/>
        <source>Line %1</source>
        <translation>Leitung %1</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="175"/>
        <source>Raw registers on %1</source>
        <translation>Rohe Register an %1</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="184"/>
        <source>Hand-made request</source>
        <translation>Selbst gebaute Anfrage</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="185"/>
        <source>03 00 10 00 02</source>
        <translation>03 00 10 00 02</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="186"/>
        <source>Any function code and its data in hex, sent with the line&apos;s framing</source>
        <translation>Beliebiger Funktionscode und seine Daten in Hex, gesendet mit der Rahmung der Leitung</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="187"/>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="187"/>
        <source>Send the hand-made request</source>
        <translation>Die selbst gebaute Anfrage senden</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="188"/>
        <source>Answer to the hand-made request</source>
        <translation>Antwort auf die selbst gebaute Anfrage</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="203"/>
        <source>Re&amp;quest:</source>
        <translation>An&amp;frage:</translation>
    </message>
    <message>
        <location filename="../../src/gui/raw/rawregistersform.cpp" line="261"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
</context>
<context>
    <name>TRawRegistersModel</name>
    <message>
        <location filename="../../src/gui/raw/rawregistersmodel.cpp" line="46"/>
        <source>Looks plausible, as does a value beside it in this order</source>
        <translation>Sieht plausibel aus, wie auch ein Wert daneben in dieser Reihenfolge</translation>
    </message>
</context>
<context>
    <name>TRawViewTool</name>
    <message>
        <location filename="../../src/core/workspace/rawviewrequest.cpp" line="14"/>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="77"/>
        <source>Choose a line first.</source>
        <translation>Wählen Sie zuerst eine Leitung.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewrequest.cpp" line="19"/>
        <source>&quot;%1&quot; is no request: give the function code and its data as 1 to 253 bytes in hex, as 03 00 10 00 02.</source>
        <translation>„%1“ ist keine Anfrage: geben Sie den Funktionscode und seine Daten als 1 bis 253 Bytes in Hex an, etwa 03 00 10 00 02.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewrequest.cpp" line="25"/>
        <source>%1 is busy: send when the work on it has ended.</source>
        <translation>%1 ist belegt: senden Sie, wenn die Arbeit daran beendet ist.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewrequest.cpp" line="32"/>
        <source>Address 0 is a broadcast: every device of %1 carries the request out, and none answers. Send it to every device?</source>
        <translation>Adresse 0 ist ein Broadcast: jedes Gerät an %1 führt die Anfrage aus, und keines antwortet. An jedes Gerät senden?</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewrequest.cpp" line="37"/>
        <source>Sending %1…</source>
        <translation>Sende %1…</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="81"/>
        <source>%1 is busy: read when the work on it has ended.</source>
        <translation>%1 ist belegt: Lesen Sie, wenn die Arbeit daran beendet ist.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="85"/>
        <source>Registers %1…%2 are no range to read: at most %3 registers, addresses 0…65535.</source>
        <translation>Die Register %1…%2 sind kein lesbarer Bereich: höchstens %3 Register, Adressen 0…65535.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="98"/>
        <source>Reading %n register(s) of address %1 on %2…</source>
        <translation>
            <numerusform>Lese %n Register von Adresse %1 an %2…</numerusform>
            <numerusform>Lese %n Register von Adresse %1 an %2…</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="112"/>
        <source>Choose a holding register of the range to write.</source>
        <translation>Wählen Sie ein Holding-Register des Bereichs zum Schreiben.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="116"/>
        <source>%1 is busy: write when the work on it has ended.</source>
        <translation>%1 ist belegt: Schreiben Sie, wenn die Arbeit daran beendet ist.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="121"/>
        <source>&quot;%1&quot; is no register value: give 0…65535, -32768…-1 or 0x0000…0xFFFF.</source>
        <translation>&quot;%1&quot; ist kein Registerwert: Geben Sie 0…65535, -32768…-1 oder 0x0000…0xFFFF an.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="125"/>
        <source>Writing %1 to register %2…</source>
        <translation>Schreibe %1 in Register %2…</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="134"/>
        <source>&quot;%1&quot; is no address as data sheets print it: 40001 is holding register 0, 30001 input register 0.</source>
        <translation>„%1“ ist keine Adresse, wie Datenblätter sie drucken: 40001 ist Holding-Register 0, 30001 Input-Register 0.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="140"/>
        <source>%1 is a coil or a discrete input; this view reads registers.</source>
        <translation>%1 ist eine Coil oder ein diskreter Eingang; diese Ansicht liest Register.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="159"/>
        <source>Reading: %1 of %2 registers…</source>
        <translation>Lese: %1 von %2 Registern…</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewrequest.cpp" line="48"/>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="192"/>
        <source>%1 could not be opened.</source>
        <translation>%1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="196"/>
        <source>Register %1 was not written: %2</source>
        <translation>Register %1 wurde nicht geschrieben: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="202"/>
        <source>Register %1 written; it reads back %2 (%3).</source>
        <translation>Register %1 geschrieben; es liest sich als %2 (%3) zurück.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="207"/>
        <source>Register %1 written; reading it back failed: %2</source>
        <translation>Register %1 geschrieben; das Zurücklesen schlug fehl: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="227"/>
        <source>%1 of %2 registers read, %3 missing, %4 failed.</source>
        <translation>%1 von %2 Registern gelesen, %3 fehlen, %4 fehlgeschlagen.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="234"/>
        <source>The read was stopped.</source>
        <translation>Das Lesen wurde angehalten.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="235"/>
        <source>The read stopped at register %1: %2</source>
        <translation>Das Lesen endete bei Register %1: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="293"/>
        <source>No register was read: there is nothing to save.</source>
        <translation>Es wurde kein Register gelesen: Es gibt nichts zu speichern.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="297"/>
        <source>CSV file (*.csv);;All files (*)</source>
        <translation>CSV-Datei (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="301"/>
        <source>The register map could not be saved to %1: %2</source>
        <translation>Die Registertabelle konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/rawviewtool.cpp" line="306"/>
        <source>Register map saved as %1</source>
        <translation>Registertabelle als %1 gespeichert</translation>
    </message>
</context>
<context>
    <name>TRegister</name>
    <message>
        <location filename="../../src/core/model/valueformat.cpp" line="176"/>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige Ganzzahl</translation>
    </message>
    <message>
        <location filename="../../src/core/model/valueformat.cpp" line="194"/>
        <source>[Write only]</source>
        <translation>[Nur schreibbar]</translation>
    </message>
    <message>
        <location filename="../../src/core/model/valueformat.cpp" line="194"/>
        <source>[Not initialized]</source>
        <translation>[Nicht gelesen]</translation>
    </message>
    <message>
        <location filename="../../src/core/model/valueformat.cpp" line="351"/>
        <source>&apos;%1&apos; is not a valid value</source>
        <translation>„%1“ ist kein gültiger Wert</translation>
    </message>
    <message>
        <location filename="../../src/core/model/regtexts.cpp" line="44"/>
        <source>First value</source>
        <translation>Erster Wert</translation>
    </message>
    <message>
        <location filename="../../src/core/model/regtexts.cpp" line="44"/>
        <source>Min. value</source>
        <translation>Min. Wert</translation>
    </message>
    <message>
        <location filename="../../src/core/model/regtexts.cpp" line="45"/>
        <source>Last value</source>
        <translation>Letzter Wert</translation>
    </message>
    <message>
        <location filename="../../src/core/model/regtexts.cpp" line="45"/>
        <source>Max. value</source>
        <translation>Max. Wert</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/valueeditors.cpp" line="219"/>
        <source>No item is chosen</source>
        <translation>Kein Eintrag gewählt</translation>
    </message>
</context>
<context>
    <name>TRegisterMapActions</name>
    <message>
        <location filename="../../src/gui/app/registermapactions.cpp" line="14"/>
        <source>Register maps (*.csv);;All files (*)</source>
        <translation>Registertabellen (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/registermapactions.cpp" line="29"/>
        <source>Name of the new device type:</source>
        <translation>Name des neuen Gerätetyps:</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/registermapactions.cpp" line="40"/>
        <source>You have a device type named &quot;%1&quot; already. Replace it?</source>
        <translation>Sie haben bereits einen Gerätetyp namens &quot;%1&quot;. Ersetzen?</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/registermapactions.cpp" line="44"/>
        <source>The register map %1 was not imported:<byte value="xd"/>
%2</source>
        <translation>Die Registertabelle %1 wurde nicht importiert:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/registermapactions.cpp" line="49"/>
        <source>Device type &quot;%1&quot; made from the register map %2</source>
        <translation>Gerätetyp &quot;%1&quot; aus der Registertabelle %2 erstellt</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/registermapactions.cpp" line="62"/>
        <source>You have no device types of your own yet: import a register map first.</source>
        <translation>Sie haben noch keine eigenen Gerätetypen: Importieren Sie zuerst eine Registertabelle.</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/registermapactions.cpp" line="66"/>
        <source>Device type to export:</source>
        <translation>Zu exportierender Gerätetyp:</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/registermapactions.cpp" line="73"/>
        <source>Device type &quot;%1&quot; written to %2</source>
        <translation>Gerätetyp &quot;%1&quot; in %2 geschrieben</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/registermapactions.cpp" line="77"/>
        <source>The register map was not exported:<byte value="xd"/>
%1</source>
        <translation>Die Registertabelle wurde nicht exportiert:<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>TRegisterMapReader</name>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="81"/>
        <source>the text is not UTF-8</source>
        <translation>der Text ist kein UTF-8</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="83"/>
        <source>the text holds a null character</source>
        <translation>der Text enthält ein Nullzeichen</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="134"/>
        <source>a quote opened on this line is not closed</source>
        <translation>ein auf dieser Zeile geöffnetes Anführungszeichen wird nicht geschlossen</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="154"/>
        <source>text follows the closing quote of a field</source>
        <translation>auf das schließende Anführungszeichen eines Felds folgt Text</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="187"/>
        <source>unknown column &apos;%1&apos; (the columns are %2)</source>
        <translation>unbekannte Spalte &apos;%1&apos; (die Spalten sind %2)</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="191"/>
        <source>the column &apos;%1&apos; comes twice</source>
        <translation>die Spalte &apos;%1&apos; kommt zweimal vor</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="198"/>
        <source>the column &apos;%1&apos; is missing</source>
        <translation>die Spalte &apos;%1&apos; fehlt</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="202"/>
        <source>the column &apos;%1&apos; is missing (or give &apos;modicon&apos;)</source>
        <translation>die Spalte „%1“ fehlt (oder geben Sie „modicon“ an)</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="210"/>
        <source>the %1 is longer than %2 characters</source>
        <translation>%1 ist länger als %2 Zeichen</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="215"/>
        <source>the %1 holds a control character</source>
        <translation>%1 enthält ein Steuerzeichen</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="218"/>
        <source>the %1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="231"/>
        <source>&apos;%1&apos; would be taken for a reference to a catalogue column</source>
        <translation>&apos;%1&apos; würde als Verweis auf eine Katalogspalte gelesen</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="233"/>
        <source>&apos;%1&apos; would be evaluated as an expression</source>
        <translation>&apos;%1&apos; würde als Ausdruck ausgewertet</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="236"/>
        <source>&apos;%1&apos; would become a line break</source>
        <translation>&apos;%1&apos; würde zu einem Zeilenumbruch</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="238"/>
        <source>&apos;%1&apos; would be replaced by a catalogue text</source>
        <translation>&apos;%1&apos; würde durch einen Katalogtext ersetzt</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="256"/>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="269"/>
        <source>%1 &apos;%2&apos; is not a number</source>
        <translation>%1 &apos;%2&apos; ist keine Zahl</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="273"/>
        <source>%1 &apos;%2&apos; has more decimal places than decimals (%3)</source>
        <translation>%1 &apos;%2&apos; hat mehr Nachkommastellen als decimals (%3)</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="288"/>
        <source>%1 %2 is beyond what %3 holds (%4..%5)</source>
        <translation>%1 %2 liegt außerhalb dessen, was %3 fasst (%4..%5)</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="292"/>
        <source>%1 %2 with %3 decimals is beyond what %4 holds (raw %5..%6)</source>
        <translation>%1 %2 mit %3 Nachkommastellen liegt außerhalb dessen, was %4 fasst (roh %5..%6)</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="315"/>
        <source>the value list item &apos;%1&apos; is not VALUE=TEXT</source>
        <translation>der Wertelisteneintrag &apos;%1&apos; ist nicht WERT=TEXT</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="317"/>
        <source>the value list item &apos;%1&apos; is beyond what %2 holds</source>
        <translation>der Wertelisteneintrag &apos;%1&apos; liegt außerhalb dessen, was %2 fasst</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="319"/>
        <source>value list text</source>
        <translation>Text der Werteliste</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="322"/>
        <source>the value %1 comes twice in the value list</source>
        <translation>der Wert %1 kommt in der Werteliste zweimal vor</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="326"/>
        <source>the value list has no items</source>
        <translation>die Werteliste hat keine Einträge</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="334"/>
        <source>%1 cells where the header has %2</source>
        <translation>%1 Zellen, wo die Kopfzeile %2 hat</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="370"/>
        <source>format &apos;%1&apos;: a value of one register has no word order</source>
        <translation>Format &apos;%1&apos;: ein Wert aus einem Register hat keine Wortreihenfolge</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="378"/>
        <source>Modicon address &apos;%1&apos; is none: 00001 and up for coils, 10001 for discrete inputs, 30001 for input registers, 40001 for holding registers (six digits from 400001 for the higher ones)</source>
        <translation>„%1“ ist keine Modicon-Adresse: ab 00001 für Coils, 10001 für diskrete Eingänge, 30001 für Input-Register, 40001 für Holding-Register (sechsstellig ab 400001 für die höheren)</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="386"/>
        <source>address &apos;%1&apos; is not a number from 0 to 65535</source>
        <translation>Adresse &apos;%1&apos; ist keine Zahl von 0 bis 65535</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="388"/>
        <source>address %1: the %2 registers of %3 run past 65535</source>
        <translation>Adresse %1: die %2 Register von %3 reichen über 65535 hinaus</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="394"/>
        <source>address %1 and Modicon address %2 name different registers: %2 is address %3</source>
        <translation>Adresse %1 und Modicon-Adresse %2 nennen verschiedene Register: %2 ist Adresse %3</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="405"/>
        <source>kind &apos;%1&apos; is not one of holding, input, coil, discrete</source>
        <translation>die Art &apos;%1&apos; ist keine von holding, input, coil, discrete</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="409"/>
        <source>kind %1 and Modicon address %2 name different kinds of register</source>
        <translation>Art %1 und Modicon-Adresse %2 nennen verschiedene Registerarten</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="412"/>
        <source>a %1 has the format bit, not %2</source>
        <translation>ein %1 hat das Format bit, nicht %2</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="413"/>
        <source>the format bit is for coils and discrete inputs, not %1 registers</source>
        <translation>das Format bit ist für Coils und Digitaleingänge, nicht für %1-Register</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="475"/>
        <source>the value list&apos;s %1 lie outside min and max</source>
        <translation>die Werte %1 der Werteliste liegen außerhalb von min und max</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="510"/>
        <source>&apos;%1&apos; at %2 overlaps &apos;%3&apos; of line %4 (both %5)</source>
        <translation>&apos;%1&apos; an %2 überlappt &apos;%3&apos; aus Zeile %4 (beide %5)</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="527"/>
        <source>the name &apos;%1&apos; is that of line %2 (&apos;%3&apos;)</source>
        <translation>der Name &apos;%1&apos; ist der aus Zeile %2 (&apos;%3&apos;)</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="417"/>
        <source>the name is empty</source>
        <translation>der Name ist leer</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="354"/>
        <source>format &apos;%1&apos;: the word order &apos;%2&apos; is not one of abcd, cdab, badc, dcba</source>
        <translation>Format &apos;%1&apos;: die Wortreihenfolge &apos;%2&apos; ist keine von abcd, cdab, badc, dcba</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="365"/>
        <source>format &apos;%1&apos; is not one of %2 (with -abcd, -cdab, -badc or -dcba for the word order)</source>
        <translation>Format &apos;%1&apos; ist keins von %2 (mit -abcd, -cdab, -badc oder -dcba für die Wortreihenfolge)</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="418"/>
        <source>name</source>
        <translation>der Name</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="420"/>
        <source>description</source>
        <translation>die Beschreibung</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="422"/>
        <source>unit</source>
        <translation>die Einheit</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="424"/>
        <source>the unit &apos;%1&apos; holds &apos;=&apos;, which would make it a unit rule</source>
        <translation>die Einheit &apos;%1&apos; enthält &apos;=&apos;, was sie zu einer Einheitenregel machen würde</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="430"/>
        <source>decimals &apos;%1&apos; is not a number from 0 to %2</source>
        <translation>decimals &apos;%1&apos; ist keine Zahl von 0 bis %2</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="434"/>
        <source>access &apos;%1&apos; is neither r nor rw</source>
        <translation>access &apos;%1&apos; ist weder r noch rw</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="436"/>
        <source>a discrete input cannot be written (access rw)</source>
        <translation>ein Digitaleingang kann nicht geschrieben werden (access rw)</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="437"/>
        <source>an input register cannot be written (access rw)</source>
        <translation>ein Input-Register kann nicht geschrieben werden (access rw)</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="445"/>
        <source>a bit has no min, max, decimals or unit</source>
        <translation>ein Bit hat kein min, max, decimals und keine Einheit</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="452"/>
        <source>a bit&apos;s value list names its two states, 0 and 1</source>
        <translation>die Werteliste eines Bits benennt seine zwei Zustände, 0 und 1</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="459"/>
        <source>a value list needs the format u16 or s16, not %1</source>
        <translation>eine Werteliste braucht das Format u16 oder s16, nicht %1</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="461"/>
        <source>a register with a value list has no decimals</source>
        <translation>ein Register mit Werteliste hat keine Nachkommastellen</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="490"/>
        <source>min %1 is greater than max %2</source>
        <translation>min %1 ist größer als max %2</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="540"/>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="543"/>
        <source>the map has no registers below its header</source>
        <translation>die Tabelle hat unter ihrer Kopfzeile keine Register</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/registermapcsv.cpp" line="571"/>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
</context>
<context>
    <name>TRegisterModel</name>
    <message>
        <location filename="../../src/gui/registers/registermodel.cpp" line="263"/>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registermodel.cpp" line="265"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registermodel.cpp" line="267"/>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registermodel.cpp" line="269"/>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
</context>
<context>
    <name>TRegisterPageTool</name>
    <message>
        <location filename="../../src/core/workspace/registerpagetool.cpp" line="21"/>
        <source>Quillon template file (*.qtf);;All files (*)</source>
        <translation>Quillon-Vorlagendatei (*.qtf);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/registerpagetool.cpp" line="30"/>
        <source>In a moment, the values of some registers will be changed in the device.</source>
        <translation>Gleich werden die Werte einiger Register im Gerät geändert.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/registerpagetool.cpp" line="33"/>
        <source>It&apos;s recommended to &lt;b&gt;disconnect all actuators&lt;/b&gt; from the device!</source>
        <translation>Es wird empfohlen, &lt;b&gt;alle Aktoren&lt;/b&gt; vom Gerät &lt;b&gt;zu trennen&lt;/b&gt;!</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/registerpagetool.cpp" line="35"/>
        <location filename="../../src/core/workspace/registerpagetool.cpp" line="50"/>
        <source>Don&apos;t warn me any more for this program session</source>
        <translation>In dieser Programmsitzung nicht mehr warnen</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/registerpagetool.cpp" line="45"/>
        <source>Register which affects values of other registers has been changed.&lt;br&gt;Dependencies of these are determined by device. In a moment,&lt;br&gt;there will be test change the value of the register in the device.&lt;br&gt;&lt;br&gt;It&apos;s recommended to &lt;b&gt;disconnect all actuators&lt;/b&gt; from the device!</source>
        <translation>Ein Register, das die Werte anderer Register beeinflusst, wurde geändert.&lt;br&gt;Diese Abhängigkeiten bestimmt das Gerät. Gleich wird&lt;br&gt;der Wert des Registers im Gerät probeweise geändert.&lt;br&gt;&lt;br&gt;Es wird empfohlen, &lt;b&gt;alle Aktoren&lt;/b&gt; vom Gerät &lt;b&gt;zu trennen&lt;/b&gt;!</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/registerpagetool.cpp" line="60"/>
        <source>Baudrate was changed.&lt;br&gt;&lt;br&gt;Do you also want to change the baudrate setting of the COM port?</source>
        <translation>Die Baudrate wurde geändert.&lt;br&gt;&lt;br&gt;Möchten Sie auch die Baudrate des COM-Ports ändern?</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/registerpagetool.cpp" line="63"/>
        <source>Don&apos;t ask me more for this session of program</source>
        <translation>In dieser Programmsitzung nicht mehr fragen</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/registerpagetool.cpp" line="272"/>
        <source>The previous value of &quot;%1&quot; could not be written back after the test. The device may still hold the value tried.</source>
        <translation>Der vorige Wert von „%1“ konnte nach dem Test nicht zurückgeschrieben werden. Das Gerät hält eventuell noch den probierten Wert.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/registerpagetool.cpp" line="419"/>
        <source>the template %1</source>
        <translation>der Vorlage %1</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/registerpagetool.cpp" line="391"/>
        <source>The template %1 could not be loaded: %2</source>
        <translation>Die Vorlage %1 konnte nicht geladen werden: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/registerpagetool.cpp" line="398"/>
        <source>Template %1 loaded: write it to send its values to the device</source>
        <translation>Vorlage %1 geladen: schreiben Sie sie, um ihre Werte an das Gerät zu senden</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/registerpagetool.cpp" line="440"/>
        <source>Template saved as %1</source>
        <translation>Vorlage gespeichert als %1</translation>
    </message>
</context>
<context>
    <name>TRegistersFrame</name>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="41"/>
        <source>Ordinary characters (</source>
        <translation>Gewöhnliche Zeichen (</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="43"/>
        <source>) other than ^ $ . | ( ) [ ] { } * + ? \ match themselves.&lt;br&gt;A character of these is matched literally when a backslash precedes it.</source>
        <translation>) außer ^ $ . | ( ) [ ] { } * + ? \ stehen für sich selbst.&lt;br&gt;Eines dieser Zeichen wird wörtlich gesucht, wenn ein Backslash davor steht.</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="46"/>
        <source>Metacharacters Defined</source>
        <translation>Metazeichen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="48"/>
        <source>Start of a string</source>
        <translation>Anfang einer Zeichenkette</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="49"/>
        <source>End of a string</source>
        <translation>Ende einer Zeichenkette</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="50"/>
        <source>Any character</source>
        <translation>Beliebiges Zeichen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="51"/>
        <source>Alternation</source>
        <translation>Alternative</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="52"/>
        <source>Logical grouping of part of an expression</source>
        <translation>Logische Gruppierung eines Teilausdrucks</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="53"/>
        <source>Explicit set of characters to match</source>
        <translation>Ausdrückliche Menge passender Zeichen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="54"/>
        <source>0 or more of previous expression</source>
        <translation>0 oder mehr des vorigen Ausdrucks</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="55"/>
        <source>1 or more of previous expression</source>
        <translation>1 oder mehr des vorigen Ausdrucks</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="56"/>
        <source>0 or 1 of previous expression</source>
        <translation>0 oder 1 des vorigen Ausdrucks</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="57"/>
        <source>Preceding a special matching character</source>
        <translation>Vor einem besonderen Suchzeichen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="58"/>
        <source>Character Classes</source>
        <translation>Zeichenklassen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="60"/>
        <source>Matches any character</source>
        <translation>Passt auf jedes Zeichen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="62"/>
        <source>Matches any single character included in the specified set of characters</source>
        <translation>Passt auf jedes einzelne Zeichen aus der angegebenen Zeichenmenge</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="65"/>
        <source>Matches any single character not in the specified set of characters</source>
        <translation>Passt auf jedes einzelne Zeichen, das nicht in der angegebenen Zeichenmenge ist</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="68"/>
        <source>Use of a hyphen (–) allows specification of contiguous character ranges</source>
        <translation>Ein Bindestrich (–) gibt zusammenhängende Zeichenbereiche an</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="70"/>
        <source>Matches any word character</source>
        <translation>Passt auf jedes Wortzeichen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="71"/>
        <source>Matches any nonword character</source>
        <translation>Passt auf jedes Nicht-Wortzeichen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="72"/>
        <source>Matches any white-space character</source>
        <translation>Passt auf jedes Leerraumzeichen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="73"/>
        <source>Matches any non-white-space character</source>
        <translation>Passt auf jedes Nicht-Leerraumzeichen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="74"/>
        <source>Matches any decimal digit</source>
        <translation>Passt auf jede Dezimalziffer</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="75"/>
        <source>Matches any nondigit</source>
        <translation>Passt auf jedes Zeichen außer Ziffern</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="77"/>
        <source>Examples</source>
        <translation>Beispiele</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="81"/>
        <source>matches &quot;Current temperature value&quot; and &quot;Temperature filtering rate&quot;, but not &quot;Current temperature status&quot;</source>
        <translation>passt auf „Current temperature value“ und „Temperature filtering rate“, aber nicht auf „Current temperature status“</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="97"/>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="97"/>
        <source>Read all registers from
the device</source>
        <translation>Alle Register aus
dem Gerät lesen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="100"/>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="100"/>
        <source>Write registers to
the device</source>
        <translation>Register in
das Gerät schreiben</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="103"/>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="103"/>
        <source>Open template</source>
        <translation>Vorlage öffnen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="108"/>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="108"/>
        <source>Save as template</source>
        <translation>Als Vorlage speichern</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="114"/>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="114"/>
        <source>Undo change</source>
        <translation>Änderung rückgängig machen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="119"/>
        <source>Undo All</source>
        <translation>Alles rückgängig</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="119"/>
        <source>Undo all changes</source>
        <translation>Alle Änderungen rückgängig machen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="122"/>
        <source>Watch</source>
        <translation>Beobachten</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="122"/>
        <source>Live values of the selected registers
as a trend plot</source>
        <translation>Live-Werte der gewählten Register
als Trenddiagramm</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="129"/>
        <source>Raw registers...</source>
        <translation>Rohe Register...</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="130"/>
        <source>The device&apos;s registers as plain numbers,
read with the line&apos;s master</source>
        <translation>Die Register des Geräts als einfache Zahlen,
gelesen mit dem Master der Leitung</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="138"/>
        <source>Compare</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="139"/>
        <source>Compare the device&apos;s settings with a template, its type&apos;s defaults or another device</source>
        <translation>Die Einstellungen des Geräts mit einer Vorlage, den Standardwerten seines Typs oder einem anderen Gerät vergleichen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="182"/>
        <source>Registers</source>
        <translation>Register</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="211"/>
        <source>The value was not taken: %1</source>
        <translation>Der Wert wurde nicht übernommen: %1</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="277"/>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="280"/>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="283"/>
        <source>Clear filter</source>
        <translation>Filter leeren</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="284"/>
        <source>Regular expression</source>
        <translation>Regulärer Ausdruck</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="285"/>
        <source>|	Alternation.
{...}	Explicit quantifier notation.
[...]	Explicit set of characters to match.
(...)	Logical grouping of part of an expression.
*	0 or more of previous expression.
+	1 or more of previous expression.
?	0 or 1 of previous expression; also forces minimal matching when an expression might match several strings within a search string.
\	Preceding one of the above, it makes it a literal instead of a special character. Preceding a special matching character, see below.</source>
        <translation>|	Alternative.
{...}	Ausdrückliche Angabe der Anzahl.
[...]	Ausdrückliche Menge passender Zeichen.
(...)	Logische Gruppierung eines Teilausdrucks.
*	0 oder mehr des vorigen Ausdrucks.
+	1 oder mehr des vorigen Ausdrucks.
?	0 oder 1 des vorigen Ausdrucks; erzwingt auch die kürzeste Übereinstimmung, wenn ein Ausdruck auf mehrere Zeichenketten im Suchtext passen könnte.
\	Vor einem der obigen Zeichen macht er es zu einem gewöhnlichen Zeichen statt eines Sonderzeichens. Vor einem besonderen Suchzeichen: siehe unten.</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="298"/>
        <location filename="../../src/gui/registers/registersframe.cpp" line="299"/>
        <source>Filter info</source>
        <translation>Hinweise zum Filter</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="301"/>
        <source>View:</source>
        <translation>Ansicht:</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="304"/>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="305"/>
        <source>Basic</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="305"/>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="372"/>
        <source>Changed only</source>
        <translation>Nur geänderte</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="377"/>
        <source>Read all after writing</source>
        <translation>Nach dem Schreiben alles lesen</translation>
    </message>
    <message>
        <location filename="../../src/gui/registers/registersframe.cpp" line="394"/>
        <source>Register details:</source>
        <translation>Registerdetails:</translation>
    </message>
</context>
<context>
    <name>TRegistersTreeFrame</name>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="47"/>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="391"/>
        <source>Detect all</source>
        <translation>Alle erkennen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="49"/>
        <source>Detect devices in all networks</source>
        <translation>Geräte in allen Netzen erkennen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="54"/>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="393"/>
        <source>Start detection</source>
        <translation>Erkennung starten</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="56"/>
        <source>Detect devices in the network</source>
        <translation>Geräte im Netz erkennen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="59"/>
        <source>Search all line settings…</source>
        <translation>Alle Leitungseinstellungen durchsuchen…</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="61"/>
        <source>Find devices that answer at other baud rates and data formats than the port&apos;s</source>
        <translation>Geräte finden, die mit anderen Baudraten und Datenformaten als denen des Ports antworten</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="64"/>
        <source>Apply a template to every device of its type…</source>
        <translation>Eine Vorlage auf jedes Gerät ihres Typs anwenden…</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="72"/>
        <source>Settings…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="74"/>
        <source>The line&apos;s communication settings: timeout, repeats, baud rate and data format or connection</source>
        <translation>Die Kommunikationseinstellungen der Leitung: Zeitüberschreitung, Wiederholungen, Baudrate und Datenformat oder Verbindung</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="77"/>
        <source>Add device…</source>
        <translation>Gerät hinzufügen…</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="79"/>
        <source>Place a device of a chosen type at an address without detection</source>
        <translation>Ein Gerät eines gewählten Typs ohne Erkennung an eine Adresse setzen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="82"/>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="87"/>
        <source>Raw registers…</source>
        <translation>Rohe Register…</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="84"/>
        <source>Read registers of any device on the line as plain numbers</source>
        <translation>Register eines beliebigen Geräts der Leitung als einfache Zahlen lesen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="89"/>
        <source>Read the device&apos;s registers as plain numbers</source>
        <translation>Die Register des Geräts als einfache Zahlen lesen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="92"/>
        <source>Identify again</source>
        <translation>Erneut identifizieren</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="99"/>
        <source>Rename…</source>
        <translation>Umbenennen…</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="101"/>
        <source>Give the device a name that tells it apart from others of its type</source>
        <translation>Dem Gerät einen Namen geben, der es von anderen seines Typs unterscheidet</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="108"/>
        <source>Remove device…</source>
        <translation>Gerät entfernen…</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="110"/>
        <source>Take the device off the line&apos;s list (a scan finds it again if it answers)</source>
        <translation>Das Gerät aus der Liste der Leitung nehmen (eine Suche findet es wieder, wenn es antwortet)</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="170"/>
        <source>Accelerate detection</source>
        <translation>Erkennung beschleunigen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="172"/>
        <source>Speed up devices detection in the scanning mode.
CAUTION:  Some slow devices may not be detectable
or some devices may return errors in this mode
if &quot;Timeout&quot; parameter is too low.</source>
        <translation>Beschleunigt die Geräteerkennung im Suchmodus.
ACHTUNG: Manche langsamen Geräte werden so eventuell nicht erkannt
oder manche Geräte melden in diesem Modus Fehler,
wenn der Parameter „Zeitüberschreitung“ zu klein ist.</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="178"/>
        <source>Readdressing mode</source>
        <translation>Umadressierungsmodus</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="195"/>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="298"/>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="248"/>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="249"/>
        <source>Save as template…</source>
        <translation>Als Vorlage speichern…</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="250"/>
        <source>Compare</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="309"/>
        <source>There is no settings for this item.</source>
        <translation>Für diesen Eintrag gibt es keine Einstellungen.</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="349"/>
        <source>Registers</source>
        <translation>Register</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="351"/>
        <source>Special functions</source>
        <translation>Sonderfunktionen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="362"/>
        <source>Device settings</source>
        <translation>Geräteeinstellungen</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="381"/>
        <source>Addresses: %1…%2</source>
        <translation>Adressen: %1…%2</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="391"/>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="393"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location filename="../../src/gui/devices/registerstreeframe.cpp" line="605"/>
        <source>* for full support contact %1factory%2</source>
        <translation>* für volle Unterstützung wenden Sie sich an das %1Werk%2</translation>
    </message>
</context>
<context>
    <name>TRegistryKey</name>
    <message>
        <location filename="../../src/core/platform/registry_posix.cpp" line="33"/>
        <source>the file cannot be written</source>
        <translation>die Datei kann nicht geschrieben werden</translation>
    </message>
    <message>
        <location filename="../../src/core/platform/registry_win32.cpp" line="24"/>
        <source>only an administrator may change this setting</source>
        <translation>nur ein Administrator darf diese Einstellung ändern</translation>
    </message>
</context>
<context>
    <name>TRelatedProductsFrame</name>
    <message>
        <location filename="../../src/gui/auxwindows/relatedproductsframe.cpp" line="39"/>
        <source>Related products</source>
        <translation>Verwandte Produkte</translation>
    </message>
</context>
<context>
    <name>TReportSlave</name>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="62"/>
        <source>UN</source>
        <translation>UN</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="64"/>
        <source>DT</source>
        <translation>DT</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="66"/>
        <source>DTH</source>
        <translation>DTH</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="68"/>
        <source>DAF</source>
        <translation>DAF</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="70"/>
        <location filename="../../src/core/model/devinforecords.cpp" line="87"/>
        <source>(Unknown)</source>
        <translation>(Unbekannt)</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="81"/>
        <source>Ia 0-20mA</source>
        <translation>Ia 0-20mA</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="83"/>
        <source>Ip 4-20mA</source>
        <translation>Ip 4-20mA</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="85"/>
        <source>U 0-10V</source>
        <translation>U 0-10V</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="100"/>
        <location filename="../../src/core/model/devinforecords.cpp" line="133"/>
        <location filename="../../src/core/model/devinforecords.cpp" line="209"/>
        <source>[NONE]</source>
        <translation>[KEINE]</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="103"/>
        <location filename="../../src/core/model/devinforecords.cpp" line="109"/>
        <source>Voltage</source>
        <translation>Spannung</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="104"/>
        <source>Bridge [24-bit]</source>
        <translation>Brücke [24 Bit]</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="107"/>
        <location filename="../../src/core/model/devinforecords.cpp" line="112"/>
        <source>Current-voltage</source>
        <translation>Strom-Spannung</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="108"/>
        <source>Current</source>
        <translation>Strom</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="110"/>
        <source>Pulse (4-inputs)</source>
        <translation>Impuls (4 Eingänge)</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="113"/>
        <location filename="../../src/core/model/devinforecords.cpp" line="118"/>
        <source>Thermocouple</source>
        <translation>Thermoelement</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="114"/>
        <source>RTD [16-bit] (2/3 wires)</source>
        <translation>Widerstandsthermometer [16 Bit] (2/3 Leiter)</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="115"/>
        <source>BCD encoding</source>
        <translation>BCD-Kodierung</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="119"/>
        <source>Rapid pulse</source>
        <translation>Schneller Impuls</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="120"/>
        <source>Economical pulse</source>
        <translation>Sparsamer Impuls</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="121"/>
        <source>Current 4-20mA [16-bit]</source>
        <translation>Strom 4-20mA [16 Bit]</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="122"/>
        <source>DCF77, Temperature (DS18X20)</source>
        <translation>DCF77, Temperatur (DS18X20)</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="123"/>
        <source>I, U, RTD (2/3/4 wires), TC, mV</source>
        <translation>I, U, RTD (2/3/4 Leiter), TC, mV</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="124"/>
        <source>RTD [16-bit] (2/3/4 wires), TC/mV</source>
        <translation>RTD [16 Bit] (2/3/4 Leiter), TC/mV</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="125"/>
        <source>DCF77, Temperature (SHT11)</source>
        <translation>DCF77, Temperatur (SHT11)</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="126"/>
        <source>I, U, RTD (2/3 wires), TC, mV</source>
        <translation>I, U, RTD (2/3 Leiter), TC, mV</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="127"/>
        <source>Current 4-20mA + 5 Digital Inputs</source>
        <translation>Strom 4-20mA + 5 Digitaleingänge</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="128"/>
        <source>Accelerometric</source>
        <translation>Beschleunigung</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="129"/>
        <source>Current [12-bit]</source>
        <translation>Strom [12 Bit]</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="134"/>
        <source>Current active 0-20mA</source>
        <translation>Strom aktiv 0-20mA</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="135"/>
        <source>Current passive 4-20mA</source>
        <translation>Strom passiv 4-20mA</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="136"/>
        <source>Current passive 4-20mA (isol.)</source>
        <translation>Strom passiv 4-20mA (isol.)</translation>
    </message>
    <message>
        <location filename="../../src/core/model/devinforecords.cpp" line="137"/>
        <source>Voltage active 0-10V</source>
        <translation>Spannung aktiv 0-10V</translation>
    </message>
</context>
<context>
    <name>TSF_PhUnitEditorFrame</name>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="52"/>
        <source>Erase All</source>
        <translation>Alles löschen</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="53"/>
        <source>Erase current picture
(More precise erasing can be achieved
by holding down the [Ctrl] key while drawing)</source>
        <translation>Aktuelles Bild löschen
(Genauer radieren lässt sich
mit gedrückter [Strg]-Taste beim Zeichnen)</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="55"/>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="55"/>
        <source>Open Picture</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="57"/>
        <source>Read from device</source>
        <translation>Vom Gerät lesen</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="57"/>
        <source>Read picture from device</source>
        <translation>Bild vom Gerät lesen</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="58"/>
        <source>&amp;Save As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="58"/>
        <source>Save Picture</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="60"/>
        <source>Write to device</source>
        <translation>In das Gerät schreiben</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="60"/>
        <source>Write picture to device</source>
        <translation>Bild in das Gerät schreiben</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="85"/>
        <source>Picture of Physical Unit</source>
        <translation>Bild der physikalischen Einheit</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="90"/>
        <source>X: %1</source>
        <translation>X: %1</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="91"/>
        <source>Y: %1</source>
        <translation>Y: %1</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="94"/>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="98"/>
        <source>Input name</source>
        <translation>Name des Eingangs</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="103"/>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="107"/>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="110"/>
        <source>X:00</source>
        <translation>X:00</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="112"/>
        <source>Y:00</source>
        <translation>Y:00</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="122"/>
        <source>Erase = Left Mouse + [Ctrl]</source>
        <translation>Radieren = linke Maustaste + [Strg]</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="141"/>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="143"/>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="147"/>
        <source>Template units</source>
        <translation>Vorlagen für Einheiten</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="149"/>
        <source>These images are stored as files and can be found in the folder &quot;./PhysicalUnits/24x16&quot;.
If you need to use your own unit frequently, you should put it there.</source>
        <translation>Diese Bilder sind als Dateien im Ordner „./PhysicalUnits/24x16“ gespeichert.
Wenn Sie eine eigene Einheit häufig brauchen, legen Sie sie dort ab.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="180"/>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="256"/>
        <source>%1 cannot be opened as a picture: %2.</source>
        <translation>%1 kann nicht als Bild geöffnet werden: %2.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfphuniteditorframe.cpp" line="274"/>
        <source>The picture could not be saved as %1: %2</source>
        <translation>Das Bild konnte nicht als %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>TSF_ResetDeviceFrame</name>
    <message>
        <location filename="../../src/gui/specialfunctions/sfresetdeviceframe.cpp" line="18"/>
        <source>Remember, this function resets also all communication settings of the device like its Address in the Modbus Network, Baudrate, ModbusDelay, ModbusTimeout, etc. It may be required to redetect this device after restoring its default settings.</source>
        <translation>Beachten Sie: Diese Funktion setzt auch alle Kommunikationseinstellungen des Geräts zurück, etwa seine Adresse im Modbus-Netz, die Baudrate, ModbusDelay, ModbusTimeout usw. Nach dem Wiederherstellen der Werkseinstellungen muss das Gerät eventuell neu erkannt werden.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfresetdeviceframe.cpp" line="24"/>
        <source>Restore Defaults</source>
        <translation>Werkseinstellungen wiederherstellen</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfresetdeviceframe.cpp" line="25"/>
        <source>Restore device to its factory settings</source>
        <translation>Das Gerät auf seine Werkseinstellungen zurücksetzen</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfresetdeviceframe.cpp" line="58"/>
        <source>In a moment, the settings of the device will be restored to its default values.</source>
        <translation>Gleich werden die Einstellungen des Geräts auf ihre Standardwerte zurückgesetzt.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfresetdeviceframe.cpp" line="60"/>
        <source>It&apos;s recommended to &lt;b&gt;disconnect all actuators&lt;/b&gt; from the device!</source>
        <translation>Es wird empfohlen, &lt;b&gt;alle Aktoren&lt;/b&gt; vom Gerät &lt;b&gt;zu trennen&lt;/b&gt;!</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfresetdeviceframe.cpp" line="62"/>
        <source>Do you really want to restore selected device to its factory settigs?</source>
        <translation>Möchten Sie das ausgewählte Gerät wirklich auf seine Werkseinstellungen zurücksetzen?</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfresetdeviceframe.cpp" line="64"/>
        <source>The device: %1 at address %2 (serial number %3).</source>
        <translation>Das Gerät: %1 an Adresse %2 (Seriennummer %3).</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfresetdeviceframe.cpp" line="67"/>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfresetdeviceframe.cpp" line="82"/>
        <source>a factory reset</source>
        <translation>dem Zurücksetzen auf Werkseinstellungen</translation>
    </message>
</context>
<context>
    <name>TSF_UpdFirmwareFrame</name>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="33"/>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="92"/>
        <source>unavailable</source>
        <translation>nicht verfügbar</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="40"/>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="58"/>
        <source>Device firmware version:</source>
        <translation>Firmware-Version des Geräts:</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="60"/>
        <source>Available firmware version:</source>
        <translation>Verfügbare Firmware-Version:</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="68"/>
        <source>Firmware image:</source>
        <translation>Firmware-Abbild:</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="72"/>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="72"/>
        <source>Upload firmware to the device</source>
        <translation>Firmware in das Gerät laden</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="96"/>
        <source>none</source>
        <translation>keines</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="123"/>
        <source>The firmware image %1 is not meant for this device, whose serial number is %2.</source>
        <translation>Das Firmware-Abbild %1 ist nicht für dieses Gerät mit der Seriennummer %2 bestimmt.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="158"/>
        <source>Do you really want update device with the new firmware?</source>
        <translation>Möchten Sie das Gerät wirklich mit der neuen Firmware aktualisieren?</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="100"/>
        <source>The device runs the firmware that is available.</source>
        <translation>Das Gerät hat bereits die verfügbare Firmware.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="114"/>
        <source>The device did not tell its name, so no firmware can be chosen for it.</source>
        <translation>Das Gerät hat seinen Namen nicht genannt, daher kann keine Firmware dafür gewählt werden.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="117"/>
        <source>The firmware loader %1 is missing or cannot be used.</source>
        <translation>Der Firmware-Lader %1 fehlt oder kann nicht verwendet werden.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="118"/>
        <source>(none named)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="120"/>
        <source>%1 holds no firmware for %2.</source>
        <translation>%1 enthält keine Firmware für %2.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="159"/>
        <source>%1 is written to %2 (serial number %3).</source>
        <translation>%1 wird auf %2 (Seriennummer %3) geschrieben.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="172"/>
        <source>a firmware update</source>
        <translation>dem Firmware-Update</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="180"/>
        <source>Updating the firmware of %1…</source>
        <translation>Die Firmware von %1 wird aktualisiert…</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="196"/>
        <source>The firmware update was cancelled.</source>
        <translation>Die Firmware-Aktualisierung wurde abgebrochen.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="198"/>
        <source>The firmware was not updated.</source>
        <translation>Die Firmware wurde nicht aktualisiert.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="197"/>
        <source>The firmware update failed (code %1).</source>
        <translation>Die Aktualisierung der Firmware ist fehlgeschlagen (Code %1).</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="202"/>
        <source>The firmware was updated; the device is identified again.</source>
        <translation>Die Firmware wurde aktualisiert; das Gerät wird neu identifiziert.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="226"/>
        <source>The firmware was updated; the device runs %1 now.</source>
        <translation>Die Firmware wurde aktualisiert; das Gerät läuft jetzt mit %1.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/sfupdfirmwareframe.cpp" line="228"/>
        <source>The firmware was updated, but the device did not answer its identification.</source>
        <translation>Die Firmware wurde aktualisiert, aber das Gerät hat auf die Identifizierung nicht geantwortet.</translation>
    </message>
</context>
<context>
    <name>TScriptBuiltins</name>
    <message>
        <location filename="../../src/core/script/formatting.cpp" line="14"/>
        <source>Format &apos;%1&apos; invalid or incompatible with argument</source>
        <translation>Format &apos;%1&apos; ungültig oder mit dem Argument unverträglich</translation>
    </message>
</context>
<context>
    <name>TScriptError</name>
    <message>
        <location filename="../../src/core/script/error.cpp" line="6"/>
        <source>Error on line %1 : %2</source>
        <translation>Fehler in Zeile %1 : %2</translation>
    </message>
    <message>
        <location filename="../../src/core/script/error.cpp" line="7"/>
        <source>Error in unit &apos;%1&apos; on line %2 : %3</source>
        <translation>Fehler in Unit &apos;%1&apos; in Zeile %2 : %3</translation>
    </message>
</context>
<context>
    <name>TScriptProgram</name>
    <message>
        <location filename="../../src/core/script/scriptprogram.cpp" line="71"/>
        <source>Unknown routine &apos;%1&apos;</source>
        <translation>Unbekannte Routine &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="../../src/core/script/scriptprogram.cpp" line="90"/>
        <source>The unit has no main block</source>
        <translation>Die Unit hat keinen Hauptblock</translation>
    </message>
</context>
<context>
    <name>TSerialPortCheckForm</name>
    <message>
        <location filename="../../src/gui/auxwindows/serialportcheckform.cpp" line="21"/>
        <source>Serial port check</source>
        <translation>Prüfung der seriellen Ports</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/serialportcheckform.cpp" line="23"/>
        <source>Serial ports</source>
        <translation>Serielle Ports</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/serialportcheckform.cpp" line="25"/>
        <source>Findings</source>
        <translation>Befunde</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/serialportcheckform.cpp" line="35"/>
        <source>Check again</source>
        <translation>Erneut prüfen</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/serialportcheckform.cpp" line="41"/>
        <source>The ports of this machine, the adapter behind each, and what keeps this user from using it:</source>
        <translation>Die Ports dieses Rechners, der Adapter hinter jedem und was diesen Benutzer an seiner Verwendung hindert:</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/serialportcheckform.cpp" line="63"/>
        <source>Nothing in the way: the program can use this port.</source>
        <translation>Nichts im Weg: das Programm kann diesen Port verwenden.</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/serialportcheckform.cpp" line="73"/>
        <source>No serial ports found. Plug in an adapter; the list follows.</source>
        <translation>Keine seriellen Ports gefunden. Stecken Sie einen Adapter ein; die Liste folgt.</translation>
    </message>
</context>
<context>
    <name>TSettingsForm</name>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="52"/>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="101"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="105"/>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="111"/>
        <source>Communication</source>
        <translation>Kommunikation</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="112"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="229"/>
        <source>Network lines</source>
        <translation>Netzwerkleitungen</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="113"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="331"/>
        <source>Devices detection</source>
        <translation>Geräteerkennung</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="114"/>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="115"/>
        <source>Registers templates</source>
        <translation>Registervorlagen</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="116"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="304"/>
        <source>Web addresses</source>
        <translation>Webadressen</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="137"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="139"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="158"/>
        <source>Serial ports settings</source>
        <translation>Einstellungen der seriellen Ports</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="162"/>
        <source>Used ports</source>
        <translation>Verwendete Ports</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="163"/>
        <source>Used ports:</source>
        <translation>Verwendete Ports:</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="171"/>
        <source>%1  bps</source>
        <translation>%1  bit/s</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="174"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="187"/>
        <source>Timeout</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="177"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="188"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="259"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="268"/>
        <source>Repeats</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="186"/>
        <source>Baudrate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="187"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="266"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="267"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="367"/>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="189"/>
        <source>Data format</source>
        <translation>Datenformat</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="225"/>
        <source>Lines behind a gateway or serial device server</source>
        <translation>Leitungen hinter einem Gateway oder seriellen Geräteserver</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="236"/>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="239"/>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="245"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="263"/>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="246"/>
        <source>Modbus TCP</source>
        <translation>Modbus TCP</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="246"/>
        <source>RTU over TCP (serial device server)</source>
        <translation>RTU über TCP (serieller Geräteserver)</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="249"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="264"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="250"/>
        <source>host:port</source>
        <translation>Host:Port</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="255"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="266"/>
        <source>Response timeout</source>
        <translation>Antwort-Timeout</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="257"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="267"/>
        <source>Connect timeout</source>
        <translation>Verbindungs-Timeout</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="308"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="315"/>
        <source>Related products site</source>
        <translation>Website für verwandte Produkte</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="312"/>
        <location filename="../../src/gui/app/settingsform.cpp" line="316"/>
        <source>Maker&apos;s web page</source>
        <translation>Webseite des Herstellers</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="317"/>
        <source>The related products column looks up the selected device on the first; devices known only from detection link to the second. Empty: none.</source>
        <translation>Die Spalte der verwandten Produkte sucht das gewählte Gerät auf der ersten; Geräte, die nur von der Erkennung bekannt sind, verweisen auf die zweite. Leer: keine.</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="334"/>
        <source>First address</source>
        <translation>Erste Adresse</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="336"/>
        <source>Last address</source>
        <translation>Letzte Adresse</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="338"/>
        <source>Address range:</source>
        <translation>Adressbereich:</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="346"/>
        <source>Accelerate detection</source>
        <translation>Erkennung beschleunigen</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="350"/>
        <source>Speed up devices detection in the scanning mode<byte value="xd"/>
by reducing width of the time window (timeout)<byte value="xd"/>
required for answer from the device on scanned<byte value="xd"/>
address. In the accelerated detection mode number<byte value="xd"/>
of retries is reduced to 1.<byte value="xd"/>
<byte value="xd"/>
CAUTION: Some slow devices may not be detectable<byte value="xd"/>
or some devices may return errors in this mode<byte value="xd"/>
if &quot;Timeout&quot; parameter is too low.</source>
        <translation>Beschleunigt die Geräteerkennung im Suchmodus</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="358"/>
        <source>Accelerated detection timeout</source>
        <translation>Zeitüberschreitung der beschleunigten Erkennung</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="360"/>
        <source>The wait for an answer at each address.

&quot;auto&quot; (below the numbers) waits as long as the request and the
longest answer take on the wire at the port&apos;s speed and format,
plus the answer allowance (QDDAnswerAllowance in main.db,
30 ms); a device found that answers later widens it for the
rest of the scan. A device that answers later than the
allowance allows is still found by the normal detection
(without acceleration).</source>
        <translation>Die Wartezeit auf eine Antwort an jeder Adresse.

&quot;auto&quot; (unterhalb der Zahlen) wartet so lange, wie die Anfrage und die
längste Antwort bei Geschwindigkeit und Format des Ports auf der
Leitung brauchen, dazu die Antwortreserve (QDDAnswerAllowance in
main.db, 30 ms); ein gefundenes Gerät, das später antwortet,
erweitert sie für den Rest der Suche. Ein Gerät, das später antwortet,
als die Reserve erlaubt, findet die normale Erkennung (ohne
Beschleunigung) trotzdem.</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="367"/>
        <source>Timeout:</source>
        <translation>Zeitüberschreitung:</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="370"/>
        <source>Prevent creation of new COM ports for devices of the same type<byte value="xd"/>
(need administrator rights)</source>
        <translation>Keine neuen COM-Ports für Geräte desselben Typs anlegen</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="387"/>
        <source>Registers</source>
        <translation>Register</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="389"/>
        <source>Show numbers of registers</source>
        <translation>Registernummern anzeigen</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="391"/>
        <source>Show and pool read-only registers</source>
        <translation>Nur lesbare Register anzeigen und abfragen</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="397"/>
        <source>Live values</source>
        <translation>Live-Werte</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="400"/>
        <source>Rounds kept of the live values</source>
        <translation>Behaltene Runden der Live-Werte</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="401"/>
        <source>The plot, the table and the CSV export hold the newest rounds only;
the next watch keeps this many</source>
        <translation>Der Verlauf, die Tabelle und der CSV-Export halten nur die neuesten Runden;
die nächste Beobachtung behält so viele</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="404"/>
        <source>Rounds kept:</source>
        <translation>Behaltene Runden:</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="414"/>
        <source>Saving options</source>
        <translation>Speicheroptionen</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/settingsform.cpp" line="417"/>
        <source>Add date and time to the default name</source>
        <translation>Datum und Uhrzeit an den vorgeschlagenen Namen anhängen</translation>
    </message>
</context>
<context>
    <name>TSiteProduct</name>
    <message>
        <location filename="../../src/core/related/siteproducts.cpp" line="111"/>
        <source>Click to open &quot;%1&quot; webpage...</source>
        <translation>Klicken, um die Webseite „%1“ zu öffnen...</translation>
    </message>
</context>
<context>
    <name>TSpecialFunctionsFrame</name>
    <message>
        <location filename="../../src/gui/specialfunctions/specialfunctionsframe.cpp" line="19"/>
        <source>There is no any special functions for this item.</source>
        <translation>Für dieses Element gibt es keine Sonderfunktionen.</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/specialfunctionsframe.cpp" line="43"/>
        <source>Restore Factory Settings</source>
        <translation>Werkseinstellungen wiederherstellen</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/specialfunctionsframe.cpp" line="44"/>
        <source>Physical Unit Editor</source>
        <translation>Editor für physikalische Einheiten</translation>
    </message>
    <message>
        <location filename="../../src/gui/specialfunctions/specialfunctionsframe.cpp" line="46"/>
        <source>Update Firmware</source>
        <translation>Firmware aktualisieren</translation>
    </message>
</context>
<context>
    <name>TSpecialResult</name>
    <message>
        <location filename="../../src/core/specialfunctions/specialworker.cpp" line="27"/>
        <source>not sent</source>
        <translation>nicht gesendet</translation>
    </message>
</context>
<context>
    <name>TSuppDevsForm</name>
    <message>
        <location filename="../../src/gui/auxwindows/suppdevsform.cpp" line="36"/>
        <source>Supported devices</source>
        <translation>Unterstützte Geräte</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/suppdevsform.cpp" line="37"/>
        <location filename="../../src/gui/auxwindows/suppdevsform.cpp" line="60"/>
        <source>Configurable devices:</source>
        <translation>Konfigurierbare Geräte:</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/suppdevsform.cpp" line="38"/>
        <location filename="../../src/gui/auxwindows/suppdevsform.cpp" line="61"/>
        <source>Detectable only devices:</source>
        <translation>Nur erkennbare Geräte:</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/suppdevsform.cpp" line="39"/>
        <source>Show Modbus IDs</source>
        <translation>Modbus-IDs anzeigen</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/suppdevsform.cpp" line="43"/>
        <source>* for full support contact %1factory%2</source>
        <translation>* für volle Unterstützung wenden Sie sich an das %1Werk%2</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/suppdevsform.cpp" line="54"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/suppdevsform.cpp" line="81"/>
        <source>(user&apos;s)</source>
        <translation>(eigener)</translation>
    </message>
    <message>
        <location filename="../../src/gui/auxwindows/suppdevsform.cpp" line="89"/>
        <source>The device catalogue cannot be read: %1</source>
        <translation>Der Gerätekatalog kann nicht gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>TSweepFindingsModel</name>
    <message>
        <location filename="../../src/gui/sweep/sweepfindingsmodel.cpp" line="38"/>
        <source>Something answers here at another setting</source>
        <translation>Hier antwortet etwas mit einer anderen Einstellung</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepfindingsmodel.cpp" line="42"/>
        <source>Found at two settings</source>
        <translation>Mit zwei Einstellungen gefunden</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepfindingsmodel.cpp" line="54"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepfindingsmodel.cpp" line="56"/>
        <source>Baud rate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepfindingsmodel.cpp" line="58"/>
        <source>Data format</source>
        <translation>Datenformat</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepfindingsmodel.cpp" line="60"/>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepfindingsmodel.cpp" line="62"/>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepfindingsmodel.cpp" line="64"/>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
</context>
<context>
    <name>TSweepForm</name>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="54"/>
        <source>Search all line settings of %1</source>
        <translation>Alle Leitungseinstellungen von %1 durchsuchen</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="61"/>
        <source>Baud rates to try</source>
        <translation>Zu versuchende Baudraten</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="62"/>
        <source>Data formats to try</source>
        <translation>Zu versuchende Datenformate</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="63"/>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="133"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="65"/>
        <source>Start or stop the search</source>
        <translation>Suche starten oder anhalten</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="68"/>
        <source>Search progress</source>
        <translation>Fortschritt der Suche</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="71"/>
        <source>Addresses %1…%2 at each setting; nothing is written.</source>
        <translation>Adressen %1…%2 bei jeder Einstellung; es wird nichts geschrieben.</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="77"/>
        <source>Devices and answers found</source>
        <translation>Gefundene Geräte und Antworten</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="84"/>
        <source>Device follows the line</source>
        <translation>Gerät folgt der Leitung</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="88"/>
        <source>Write the device&apos;s baud rate and data format so that it answers at the port&apos;s setting</source>
        <translation>Baudrate und Datenformat des Geräts schreiben, sodass es mit der Einstellung des Ports antwortet</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="89"/>
        <source>Port follows the device</source>
        <translation>Port folgt dem Gerät</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="92"/>
        <source>Set the port to the setting the device answers at</source>
        <translation>Den Port auf die Einstellung setzen, mit der das Gerät antwortet</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="97"/>
        <source>Baud rates</source>
        <translation>Baudraten</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="98"/>
        <source>Data formats</source>
        <translation>Datenformate</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="122"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="128"/>
        <source>Trying %1, at most %2 s left</source>
        <translation>Versuche %1, höchstens noch %2 s</translation>
    </message>
    <message numerus="yes">
        <location filename="../../src/gui/sweep/sweepform.cpp" line="134"/>
        <source>Every setting was tried: %n answer(s).</source>
        <translation>
            <numerusform>Jede Einstellung wurde versucht: %n Antwort.</numerusform>
            <numerusform>Jede Einstellung wurde versucht: %n Antworten.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="136"/>
        <source>Stopped.</source>
        <translation>Angehalten.</translation>
    </message>
    <message>
        <location filename="../../src/gui/sweep/sweepform.cpp" line="167"/>
        <source>Choose at least one baud rate and one data format.</source>
        <translation>Wählen Sie mindestens eine Baudrate und ein Datenformat.</translation>
    </message>
</context>
<context>
    <name>TSweepTool</name>
    <message>
        <location filename="../../src/core/workspace/sweeptool.cpp" line="57"/>
        <source>%1 is a network line: its gateway sets the speed, so there are no line settings to search.</source>
        <translation>%1 ist eine Netzwerkleitung: ihr Gateway legt die Geschwindigkeit fest, daher gibt es keine Leitungseinstellungen zu durchsuchen.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/sweeptool.cpp" line="64"/>
        <source>%1 is busy: search its line settings when the work on it has ended</source>
        <translation>%1 ist belegt: durchsuchen Sie seine Leitungseinstellungen, wenn die Arbeit daran beendet ist</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/sweeptool.cpp" line="133"/>
        <source>The device at address %1 is of no type the catalogue describes, so its line settings cannot be written.</source>
        <translation>Das Gerät an Adresse %1 hat keinen Typ, den der Katalog beschreibt; seine Leitungseinstellungen können daher nicht geschrieben werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/sweeptool.cpp" line="146"/>
        <source>%1 cannot be set to %2 baud.</source>
        <translation>%1 kann nicht auf %2 Baud gestellt werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/sweeptool.cpp" line="157"/>
        <source>%1 cannot be set to the data format %2.</source>
        <translation>%1 kann nicht auf das Datenformat %2 gestellt werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/sweeptool.cpp" line="163"/>
        <source>Write the line settings of %1 at address %2, so that it answers at %3 like the other devices on %4 instead of %5?</source>
        <translation>Die Leitungseinstellungen von %1 an Adresse %2 schreiben, sodass es wie die anderen Geräte an %4 mit %3 statt mit %5 antwortet?</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/sweeptool.cpp" line="170"/>
        <source>Another device is known at address %1 on %2: the two would answer together.</source>
        <translation>An Adresse %1 an %2 ist bereits ein anderes Gerät bekannt: beide würden gemeinsam antworten.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/sweeptool.cpp" line="190"/>
        <source>Writing the line settings of the device at address %1…</source>
        <translation>Die Leitungseinstellungen des Geräts an Adresse %1 werden geschrieben…</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/sweeptool.cpp" line="204"/>
        <source>The device at address %1 did not take the line&apos;s settings; it still answers at %2 or at part of the new ones (see the event log)</source>
        <translation>Das Gerät an Adresse %1 hat die Einstellungen der Leitung nicht übernommen; es antwortet weiter mit %2 oder mit einem Teil der neuen (siehe Ereignisprotokoll)</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/sweeptool.cpp" line="248"/>
        <source>The device at address %1 took the line&apos;s settings but answers neither at %2 nor at %3 now</source>
        <translation>Das Gerät an Adresse %1 hat die Leitungseinstellungen übernommen, antwortet aber jetzt weder bei %2 noch bei %3</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/sweeptool.cpp" line="255"/>
        <source>The device at address %1 took the line&apos;s settings but still answers at %2 (it may take them when it is switched on again)</source>
        <translation>Das Gerät an Adresse %1 hat die Leitungseinstellungen übernommen, antwortet aber weiter bei %2 (es übernimmt sie vielleicht beim nächsten Einschalten)</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/sweeptool.cpp" line="267"/>
        <source>The device at address %1 answers at %2 on %3 now</source>
        <translation>Das Gerät an Adresse %1 antwortet jetzt mit %2 an %3</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/sweeptool.cpp" line="279"/>
        <source>Set %1 to %2, where the device at address %3 answers? Devices that answer only at %4 are not reached on it from then on.</source>
        <translation>%1 auf %2 stellen, wo das Gerät an Adresse %3 antwortet? Geräte, die nur mit %4 antworten, werden daran dann nicht mehr erreicht.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/sweeptool.cpp" line="295"/>
        <source>%1 uses %2 now</source>
        <translation>%1 verwendet jetzt %2</translation>
    </message>
</context>
<context>
    <name>TTemplate</name>
    <message>
        <location filename="../../src/core/model/template.cpp" line="87"/>
        <source>READ ONLY</source>
        <translation>NUR LESEN</translation>
    </message>
    <message>
        <location filename="../../src/core/model/template.cpp" line="109"/>
        <source>Cannot open file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/model/template.cpp" line="121"/>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige Ganzzahl</translation>
    </message>
    <message>
        <location filename="../../src/core/model/template.h" line="50"/>
        <source>The file holds no register values: it is no template.</source>
        <translation>Die Datei enthält keine Registerwerte: sie ist keine Vorlage.</translation>
    </message>
    <message>
        <location filename="../../src/core/model/template.h" line="51"/>
        <source>The selected file doesn&apos;t match into the current device!</source>
        <translation>Die gewählte Datei passt nicht zum aktuellen Gerät!</translation>
    </message>
</context>
<context>
    <name>TTraceFile</name>
    <message>
        <location filename="../../src/core/capture/tracefile.cpp" line="91"/>
        <source>%1 cannot be written: %2</source>
        <translation>%1 lässt sich nicht schreiben: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/tracefile.cpp" line="171"/>
        <source>Frames lost, the capture ran ahead of this file: %1</source>
        <translation>Verlorene Rahmen, der Mitschnitt war dieser Datei voraus: %1</translation>
    </message>
    <message>
        <location filename="../../src/core/capture/tracefile.cpp" line="195"/>
        <source>%1 could not be written in full: %2</source>
        <translation>%1 ließ sich nicht vollständig schreiben: %2</translation>
    </message>
</context>
<context>
    <name>TTrafficFrame</name>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="33"/>
        <source>Line</source>
        <translation>Leitung</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="34"/>
        <source>All lines</source>
        <translation>Alle Leitungen</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="38"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="41"/>
        <source>All addresses</source>
        <translation>Alle Adressen</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="46"/>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="47"/>
        <source>Show every address</source>
        <translation>Alle Adressen zeigen</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="52"/>
        <source>Frames</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="53"/>
        <source>All frames</source>
        <translation>Alle Rahmen</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="54"/>
        <source>Requests</source>
        <translation>Anfragen</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="55"/>
        <source>Answers</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="56"/>
        <source>Errors and timeouts</source>
        <translation>Fehler und Zeitüberschreitungen</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="57"/>
        <source>Thrown away</source>
        <translation>Verworfen</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="58"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="61"/>
        <source>Pause the traffic</source>
        <translation>Verkehr anhalten</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="62"/>
        <source>Autoscroll</source>
        <translation>Automatisch scrollen</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="64"/>
        <source>Follow the newest frames</source>
        <translation>Den neuesten Rahmen folgen</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="66"/>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="68"/>
        <source>Save...</source>
        <translation>Speichern...</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="73"/>
        <source>Line to listen to</source>
        <translation>Leitung zum Mithören</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="74"/>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="125"/>
        <source>Listen</source>
        <translation>Mithören</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="76"/>
        <source>Hear the frames of another master on this serial line, sending nothing</source>
        <translation>Die Rahmen eines anderen Masters auf dieser seriellen Leitung mithören, ohne etwas zu senden</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="85"/>
        <source>Traffic</source>
        <translation>Verkehr</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="100"/>
        <source>from device</source>
        <translation>vom Gerät</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="121"/>
        <source>Stop listening</source>
        <translation>Mithören beenden</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="210"/>
        <source>frames lost while the panel was paused or behind: %1</source>
        <translation>verlorene Rahmen, während die Ansicht angehalten war oder nachhing: %1</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="212"/>
        <source>Statistics: %1</source>
        <translation>Statistik: %1</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="224"/>
        <source>The filter shows %1 of the %2 frames. Save only those?<byte value="xd"/>
<byte value="xd"/>
Yes saves what the filter shows, No saves everything.</source>
        <translation>Der Filter zeigt %1 der %2 Rahmen. Nur diese speichern?<byte value="xd"/>
<byte value="xd"/>
Ja speichert, was der Filter zeigt, Nein speichert alles.</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="236"/>
        <source>Wireshark capture (*.pcap);;CSV table (*.csv);;Text (*.txt);;All files (*)</source>
        <translation>Wireshark-Mitschnitt (*.pcap);;CSV-Tabelle (*.csv);;Text (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficframe.cpp" line="259"/>
        <source>Saved; the lines are the networks %1</source>
        <translation>Gespeichert; die Leitungen sind die Netze %1</translation>
    </message>
</context>
<context>
    <name>TTrafficModel</name>
    <message>
        <location filename="../../src/gui/capture/trafficmodel.cpp" line="134"/>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficmodel.cpp" line="135"/>
        <source>to device</source>
        <translation>zum Gerät</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficmodel.cpp" line="136"/>
        <source>from device</source>
        <translation>vom Gerät</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficmodel.cpp" line="151"/>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficmodel.cpp" line="153"/>
        <source>Line</source>
        <translation>Leitung</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficmodel.cpp" line="155"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficmodel.cpp" line="157"/>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficmodel.cpp" line="159"/>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <location filename="../../src/gui/capture/trafficmodel.cpp" line="161"/>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
</context>
<context>
    <name>TTrendPlot</name>
    <message>
        <location filename="../../src/gui/watch/trendplot.cpp" line="29"/>
        <source>Trend plot</source>
        <translation>Trenddiagramm</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/trendplot.cpp" line="39"/>
        <source>Time (s)</source>
        <translation>Zeit (s)</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/trendplot.cpp" line="121"/>
        <source>%1: smallest and largest</source>
        <translation>%1: kleinster und größter Wert</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/trendplot.cpp" line="124"/>
        <source>%1: mean</source>
        <translation>%1: Mittelwert</translation>
    </message>
</context>
<context>
    <name>TUserCatalogue</name>
    <message>
        <location filename="../../src/core/catalogue/usercatalogue.cpp" line="50"/>
        <source>There is no program folder for the user&apos;s device types.</source>
        <translation>Es gibt keinen Programmordner für die eigenen Gerätetypen.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/usercatalogue.cpp" line="102"/>
        <source>The device type needs a name.</source>
        <translation>Der Gerätetyp braucht einen Namen.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/usercatalogue.cpp" line="104"/>
        <source>The device type&apos;s name &quot;%1&quot; begins or ends with blanks.</source>
        <translation>Der Name des Gerätetyps &quot;%1&quot; beginnt oder endet mit Leerzeichen.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/usercatalogue.cpp" line="106"/>
        <source>The device type&apos;s name is longer than 100 characters.</source>
        <translation>Der Name des Gerätetyps ist länger als 100 Zeichen.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/usercatalogue.cpp" line="109"/>
        <source>The device type&apos;s name holds a control character.</source>
        <translation>Der Name des Gerätetyps enthält ein Steuerzeichen.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/usercatalogue.cpp" line="111"/>
        <source>&quot;%1&quot; is the name of a device type of the program&apos;s catalogue.</source>
        <translation>&quot;%1&quot; ist der Name eines Gerätetyps aus dem Katalog des Programms.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/usercatalogue.cpp" line="137"/>
        <source>You have a device type named &quot;%1&quot; already.</source>
        <translation>Sie haben bereits einen Gerätetyp namens &quot;%1&quot;.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/usercatalogue.cpp" line="205"/>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/usercatalogue.cpp" line="216"/>
        <source>&quot;%1&quot; is a device type of the program&apos;s catalogue; only the user&apos;s device types can be exported.</source>
        <translation>&quot;%1&quot; ist ein Gerätetyp aus dem Katalog des Programms; nur eigene Gerätetypen können exportiert werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/usercatalogue.cpp" line="217"/>
        <source>You have no device type named &quot;%1&quot;.</source>
        <translation>Sie haben keinen Gerätetyp namens &quot;%1&quot;.</translation>
    </message>
    <message>
        <location filename="../../src/core/catalogue/usercatalogue.cpp" line="266"/>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>TValue</name>
    <message>
        <location filename="../../src/core/script/value.cpp" line="37"/>
        <source>Array too large</source>
        <translation>Feld zu groß</translation>
    </message>
    <message>
        <location filename="../../src/core/script/value.cpp" line="186"/>
        <source>Integer overflow</source>
        <translation>Ganzzahlüberlauf</translation>
    </message>
</context>
<context>
    <name>TValueDelegate</name>
    <message>
        <location filename="../../src/gui/registers/valuedelegate.cpp" line="32"/>
        <source>Value of %1</source>
        <translation>Wert von %1</translation>
    </message>
</context>
<context>
    <name>TWatchFrame</name>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="54"/>
        <source>Live values</source>
        <translation>Live-Werte</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="56"/>
        <source>Period:</source>
        <translation>Periode:</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="59"/>
        <source>Period in milliseconds</source>
        <translation>Periode in Millisekunden</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="62"/>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="64"/>
        <source>A round of reads every period, or as fast as the device answers</source>
        <translation>Eine Leserunde je Periode, oder so schnell das Gerät antwortet</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="72"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="72"/>
        <source>Stops reading for a while; the values stay</source>
        <translation>Hält das Lesen an; die Werte bleiben</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="80"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="80"/>
        <source>Ends the watch; the values stay for export</source>
        <translation>Beendet die Beobachtung; die Werte bleiben für den Export</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="82"/>
        <source>Min/max/mean</source>
        <translation>Min/Max/Mittel</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="84"/>
        <source>Show smallest, largest and mean values</source>
        <translation>Kleinste, größte und mittlere Werte zeigen</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="87"/>
        <source>Whole watch</source>
        <translation>Ganze Beobachtung</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="88"/>
        <source>Shows the whole watch again and follows the newest values
(drag a rectangle on the plot to zoom in, right-click to zoom out)</source>
        <translation>Zeigt wieder die ganze Beobachtung und folgt den neuesten Werten
(ein Rechteck im Diagramm ziehen vergrößert, Rechtsklick verkleinert)</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="94"/>
        <source>Export CSV...</source>
        <translation>CSV exportieren...</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="94"/>
        <source>Saves the values as a CSV file</source>
        <translation>Speichert die Werte als CSV-Datei</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="96"/>
        <source>Export PNG...</source>
        <translation>PNG exportieren...</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="96"/>
        <source>Saves the plot as a picture</source>
        <translation>Speichert das Diagramm als Bild</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="110"/>
        <source>Values of the watched registers</source>
        <translation>Werte der beobachteten Register</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="112"/>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="112"/>
        <source>Last</source>
        <translation>Letzter</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="112"/>
        <source>Smallest</source>
        <translation>Kleinster</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="112"/>
        <source>Largest</source>
        <translation>Größter</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="112"/>
        <source>Mean</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="118"/>
        <source>Select all</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="153"/>
        <source>None of the selected registers can be watched</source>
        <translation>Keines der gewählten Register kann beobachtet werden</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="196"/>
        <source>not read</source>
        <translation>nicht gelesen</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="213"/>
        <source>Choose registers in the grid and watch them (context menu or Ctrl+L).</source>
        <translation>Register in der Tabelle wählen und beobachten (Kontextmenü oder Strg+L).</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="215"/>
        <source>Stopped.</source>
        <translation>Beendet.</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="219"/>
        <source>Reading every %1 ms.</source>
        <translation>Liest alle %1 ms.</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="220"/>
        <source>The device does not answer since %1 s; trying every %2 ms.</source>
        <translation>Das Gerät antwortet seit %1 s nicht; neuer Versuch alle %2 ms.</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="225"/>
        <source>Waiting while other work uses the line.</source>
        <translation>Wartet, solange andere Arbeit die Leitung nutzt.</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="228"/>
        <source>Paused.</source>
        <translation>Angehalten.</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="251"/>
        <source>%1 at address %2 of %3</source>
        <translation>%1 an Adresse %2 von %3</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="263"/>
        <source>From %1 to %2</source>
        <translation>Von %1 bis %2</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="271"/>
        <source>PNG image (*.png);;All files (*)</source>
        <translation>PNG-Bild (*.png);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="275"/>
        <source>The plot could not be saved to %1: %2</source>
        <translation>Der Verlauf konnte nicht als %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <location filename="../../src/gui/watch/watchframe.cpp" line="280"/>
        <source>Plot saved as %1</source>
        <translation>Diagramm gespeichert als %1</translation>
    </message>
</context>
<context>
    <name>TWatchTool</name>
    <message>
        <location filename="../../src/core/workspace/watchtool.cpp" line="198"/>
        <source>The live values stopped: port %1 could not be opened.</source>
        <translation>Die Live-Werte wurden beendet: Port %1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/watchtool.cpp" line="239"/>
        <source>Device %1 on %2</source>
        <translation>Gerät %1 an %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/watchtool.cpp" line="243"/>
        <source>%1 does not answer: the live values have a gap from %2 s on</source>
        <translation>%1 antwortet nicht: die Live-Werte haben ab %2 s eine Lücke</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/watchtool.cpp" line="249"/>
        <source>%1 answers again: the live values go on at %2 s</source>
        <translation>%1 antwortet wieder: die Live-Werte gehen bei %2 s weiter</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/watchtool.cpp" line="265"/>
        <source>CSV file (*.csv);;All files (*)</source>
        <translation>CSV-Datei (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/watchtool.cpp" line="269"/>
        <source>The values could not be saved to %1: %2</source>
        <translation>Die Werte konnten nicht unter %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/workspace/watchtool.cpp" line="274"/>
        <source>Live values saved as %1</source>
        <translation>Live-Werte gespeichert als %1</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <location filename="../../tools/cli/commands.cpp" line="80"/>
        <source>No COM ports or network lines found.</source>
        <translation>Keine COM-Ports oder Netzwerkleitungen gefunden.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/commands.cpp" line="83"/>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <location filename="../../tools/cli/commands.cpp" line="83"/>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <location filename="../../tools/cli/commands.cpp" line="83"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../../tools/cli/commands.cpp" line="84"/>
        <source>Baud</source>
        <translation>Baud</translation>
    </message>
    <message>
        <location filename="../../tools/cli/commands.cpp" line="84"/>
        <source>Timeout</source>
        <translation>Zeitlimit</translation>
    </message>
    <message>
        <location filename="../../tools/cli/commands.cpp" line="84"/>
        <source>Repeats</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <location filename="../../tools/cli/commands.cpp" line="85"/>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <location filename="../../tools/cli/commands.cpp" line="85"/>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <location filename="../../tools/cli/commands.cpp" line="91"/>
        <source>network line</source>
        <translation>Netzwerkleitung</translation>
    </message>
    <message>
        <location filename="../../tools/cli/main.cpp" line="20"/>
        <source>Usage: quillon-cli COMMAND [OPTIONS]

Commands:
  ports [--json]      the COM ports of this machine and the network lines, with
                      their settings
  settings [--json]   every persisted setting
  detect [--port COMn | --all] [--readdress] [--quick [--wait auto|MS]]
         [--range FROM-TO] [--json]
                      finds the devices on the ports and keeps them in main.db;
                      --quick asks each address once, waiting --wait ms (auto:
                      the time on the wire at the port&apos;s speed and format,
                      plus the setting QDDAnswerAllowance, 30 ms by default)
                      instead of the setting QDDTimeout;
                      --readdress gives devices at address 255 free addresses
                      until Ctrl+C
  detect --port COMn --sweep [--bauds LIST] [--formats LIST] [--range FROM-TO]
         [--follow device|port --addr A [--yes]] [--json]
                      searches the port at every baud rate and data format (or
                      those listed: --bauds 9600,38400 --formats 8N1,8E1,8O1,8N2)
                      and prints each device found with its setting, and each
                      address where something answers at another setting; writes
                      nothing, unless --follow then makes the device at address A
                      take the port&apos;s setting, or the port the device&apos;s
  listen --port COMn [--seconds N]
                      prints the frames on a line that another master drives, as
                      they are heard, sending nothing (until Ctrl+C without
                      --seconds)
  add-device --port COMn --addr A --type NAME [--replace]
                      places a device of that type (a shipped one or one of your
                      register maps) at the address without detection, and keeps
                      it with the line&apos;s devices
  name --port COMn --addr A NAME
                      gives the known device at the address a name (&quot;Pump 3&quot;)
                      that the window, reports and apply-template show beside its
                      type; &quot;&quot; takes the name away
  info --port COMn --addr A [--json]
                      the identification of a device
  read --port COMn --addr A [--json]
                      every register of a device with its value and unit
  write --port COMn --addr A NAME=VALUE|ADDRESS=VALUE... [--all-registers] [--yes]
                      writes values as the device shows them and reads the device
                      back (setting ReadAllAfterWriting); names each value it did
                      not take or reads back otherwise (--yes lets the port follow
                      a new baud rate)
  save-template --port COMn --addr A FILE
                      reads the device and saves its values as a template
  load-template --port COMn --addr A FILE [--write] [--yes]
                      reads the device, loads the template, writes it with --write
  logic-test --port COMn --addr A NAME=VALUE
                      the dependent registers as they would be with that value
  watch --port COMn --addr A REGISTER... [--period MS] [--count N]
                      the live values of registers (by name, or by address in decimal
                      or 0x hexadecimal) as CSV: &quot;Time (ms)&quot;, then a column per
                      register in its unit; a row every MS (250) ms, or as fast as the
                      device answers, until N rows or Ctrl+C
  raw --port COMn --addr A --start S --count N
      [--kind holding|input|coil|discrete] [--modicon M]
      [--write ADDRESS=VALUE] [--json] [--as f32|u32|s32|f64|u64|s64]
      [--map FILE.csv [--order abcd|cdab|badc|dcba]]
                      reads N registers from S of any device, known to the
                      catalogue or not, and prints each as u16, s16 and hex and
                      the value it starts with the next ones (--as, f32 unless
                      given) in the orders ABCD, CDAB, BADC and DCBA, a * after
                      the readings that look plausible; a register the device
                      lacks says so; --write writes one holding register first
                      (VALUE decimal, negative or 0x hex); --map writes the
                      registers read as the start of a register map for
                      &quot;catalogue import&quot;, u16 rows, or with --order rows of the
                      --as reading in that order; coils and discrete inputs show
                      0 or 1, and --write sets a coil (0 or 1); --modicon gives kind
                      and start as data sheets print them (40001 for holding
                      register 0, 30001 input, 10001 discrete, 00001 coil)
  raw --port COMn --addr A --pdu &quot;03 00 10 00 02&quot; [--broadcast] [--json]
                      sends a hand-made request, the function code and its data
                      in hex, with the line&apos;s framing, and prints the answer&apos;s
                      bytes, decoded where the function is known (an exception
                      by its name); address 0, a broadcast, only with --broadcast
  diag --port COMn --addr A [--json]
                      a device&apos;s line health through diagnostics (function 8): the
                      echo, then the counters it keeps (bus messages, bus CRC
                      errors, exceptions, messages to the device, messages not
                      answered); a device without diagnostics says so
  apply-template FILE [--port COMn ...] [--type NAME] [--yes]
                      writes the template to every known device of its type on
                      the lines (all lines with devices when none is given), after
                      keeping each one&apos;s settings in backups/, and reads each back:
                      one row a device with written, refused, differs after
                      read-back, or skipped (another type); lines in parallel
  report [--port COMn ...] --format html|csv FILE
                      reads every known device of the lines (all lines with
                      devices when none is given) and writes the commissioning
                      report: identity and every setting of each device
  compare --port COMn --addr A FILE | --other ADDRESS | --defaults
                      reads the device and lists each setting that differs from a
                      template, from another device of its type on the line, or
                      from its type&apos;s defaults; exit code 1 when any differs
  catalogue types [--detectable] [--by-mbid] [--json] [--file F]
                      the device types (types that have registers, or with
                      --detectable those known from detection only); the user&apos;s
                      own types from usertypes.db follow, marked &quot;(user&apos;s)&quot;
  catalogue device MBID [--json] [--file F]
                      a device type as loaded: registers, lists, functions
  catalogue check [FILE]
                      loads every device type and reports each problem
  catalogue build SOURCE.sql OUT.db
                      makes a catalogue file from SQL rows
  catalogue import FILE.csv --type NAME [--replace]
                      makes the user&apos;s device type NAME (another maker&apos;s device)
                      from a register map in CSV: columns address, kind (holding or
                      input), name, format (u16 s16 u32 s32 u64 s64 f32 f64, with
                      -abcd -cdab -badc -dcba for the word order; -ws is -cdab), unit,
                      decimals, access (r or rw), min,
                      max, values (0=off;1=on), description and modicon (40001 for
                      holding register 0, 30001 input, 10001 discrete, 00001 coil;
                      it may stand for address and kind, and beside them must name
                      the same register); a faulty file is refused with its line and
                      nothing changes; --replace replaces a type of that name
  catalogue export NAME FILE.csv
                      writes the user&apos;s device type NAME as such a register map
  script TEXT [--input V] [--src V1,V2,...] [--ident NAME=VALUE ...] [--show-unit]
                      runs a register script as a register would and prints the result
                      with its type; values: numbers, true, false, null, empty or text;
                      a source &quot;none&quot; is a register the device lacks
  firmware --port COMn --addr A [--available | --yes]
                      updates the device&apos;s firmware from its loader library, or
                      with --available shows the version the library offers and the
                      image it would write (name, version, serial numbers); an image
                      meant for other serial numbers or too large for the device is
                      refused before anything is sent
  reset --port COMn --addr A [--yes]
                      restores the device&apos;s factory settings, its address and
                      baud rate included
  unit-symbol --port COMn --addr A --input N FILE.bmp
                      writes a 24 x 16 picture as the unit symbol of input N (its
                      number in the device&apos;s input list, or its name)
  doctor [--port COMn]
                      checks the serial ports: the adapter behind each, permission,
                      other programs holding it, adapter latency; says how to fix them

Lines:
  --port takes a serial port (COMn) or a network line by its URL:
  tcp://HOST:PORT (Modbus TCP; the unit id is the address) or
  rtu+tcp://HOST:PORT (RTU frames over TCP, as serial device servers pass them);
  a network line named once is kept with its devices in main.db

Bus commands (detect, listen, watch, raw, diag, apply-template, report and
those given --port and --addr) also take:
  --trace FILE        writes every frame on the bus to FILE: text, CSV when it
                      ends in .csv, or a capture Wireshark opens when it ends
                      in .pcap
  --stats             prints the requests, answers, errors and response times of
                      each line and device on standard error at the end
  --keep              keeps a network line that --port names among the lines
                      when no device is known on it (one with devices is kept)

Options:
  --help              this text
  COMMAND --help      that command&apos;s part of this text
  --version           the program&apos;s version

Files live in $QUILLON_HOME, in the folder of this program when it holds main.db or
types.db, or else in the user&apos;s data folder (~/.local/share/Quillon).
</source>
        <translation>Aufruf: quillon-cli BEFEHL [OPTIONEN]

Befehle:
  ports [--json]      die COM-Ports dieses Rechners und die Netzwerkleitungen mit
                      ihren Einstellungen
  settings [--json]   alle gespeicherten Einstellungen
  detect [--port COMn | --all] [--readdress] [--quick [--wait auto|MS]]
         [--range VON-BIS] [--json]
                      sucht die Geräte an den Ports und hält sie in main.db fest;
                      --quick fragt jede Adresse einmal und wartet --wait ms (auto:
                      die Zeit auf der Leitung bei Geschwindigkeit und Format des
                      Ports, dazu die Einstellung QDDAnswerAllowance, 30 ms ohne
                      andere Angabe) statt der Einstellung QDDTimeout;
                      --readdress gibt Geräten an Adresse 255 freie Adressen,
                      bis Strg+C gedrückt wird
  detect --port COMn --sweep [--bauds LISTE] [--formats LISTE] [--range VON-BIS]
         [--follow device|port --addr A [--yes]] [--json]
                      durchsucht den Port bei jeder Baudrate und jedem Datenformat
                      (oder den genannten: --bauds 9600,38400 --formats 8N1,8E1)
                      und gibt jedes gefundene Gerät mit seiner Einstellung aus
                      sowie jede Adresse, an der etwas mit einer anderen
                      Einstellung antwortet; schreibt nichts, außer --follow lässt
                      danach das Gerät an Adresse A die Einstellung des Ports
                      übernehmen oder den Port die des Geräts
  listen --port COMn [--seconds N]
                      gibt die Rahmen einer Leitung, die ein anderer Master führt,
                      so aus, wie sie zu hören sind, und sendet nichts (ohne
                      --seconds bis Strg+C)
  add-device --port COMn --addr A --type NAME [--replace]
                      setzt ein Gerät dieses Typs (eines mitgelieferten oder einer
                      Ihrer Registertabellen) ohne Erkennung an die Adresse und
                      behält es bei den Geräten der Leitung
  name --port COMn --addr A NAME
                      gibt dem bekannten Gerät an der Adresse einen Namen
                      („Pumpe 3“), den das Fenster, Berichte und apply-template
                      neben seinem Typ zeigen; &quot;&quot; nimmt den Namen wieder weg
  info --port COMn --addr A [--json]
                      die Kennung eines Geräts
  read --port COMn --addr A [--json]
                      alle Register eines Geräts mit Wert und Einheit
  write --port COMn --addr A NAME=WERT|ADRESSE=WERT... [--all-registers] [--yes]
                      schreibt Werte so, wie das Gerät sie zeigt, und liest das
                      Gerät zurück (Einstellung ReadAllAfterWriting); nennt jeden
                      Wert, den es nicht annahm oder anders zurückliest (mit --yes
                      folgt der Port einer neuen Baudrate)
  save-template --port COMn --addr A DATEI
                      liest das Gerät und speichert seine Werte als Vorlage
  load-template --port COMn --addr A DATEI [--write] [--yes]
                      liest das Gerät, lädt die Vorlage, schreibt sie mit --write
  logic-test --port COMn --addr A NAME=WERT
                      die abhängigen Register, wie sie mit diesem Wert wären
  watch --port COMn --addr A REGISTER... [--period MS] [--count N]
                      die Live-Werte von Registern (nach Name oder nach Adresse dezimal
                      oder 0x-hexadezimal) als CSV: &quot;Time (ms)&quot;, dann eine Spalte je
                      Register in seiner Einheit; eine Zeile alle MS (250) ms, oder so
                      schnell das Gerät antwortet, bis N Zeilen oder Strg+C
  raw --port COMn --addr A --start S --count N
      [--kind holding|input|coil|discrete] [--modicon M]
      [--write ADRESSE=WERT] [--json] [--as f32|u32|s32|f64|u64|s64]
      [--map DATEI.csv [--order abcd|cdab|badc|dcba]]
                      liest N Register ab S eines beliebigen Geräts, ob der Katalog
                      es kennt oder nicht, und gibt jedes als u16, s16 und hex aus
                      und den Wert, den es mit den nächsten beginnt (--as, ohne
                      Angabe f32), in den Reihenfolgen ABCD, CDAB, BADC und DCBA,
                      mit einem * nach den Lesarten, die plausibel aussehen; ein
                      Register, das dem Gerät fehlt, wird so genannt; --write
                      schreibt vorher ein Holding-Register (WERT dezimal, negativ
                      oder 0x-hexadezimal); --map schreibt die gelesenen Register
                      als Anfang einer Registertabelle für &quot;catalogue import&quot;,
                      u16-Zeilen, oder mit --order Zeilen der --as-Lesart in dieser
                      Reihenfolge; Coils
                      und diskrete Eingänge zeigen 0 oder 1, und --write setzt eine
                      Coil (0 oder 1); --modicon gibt Art und Start, wie Datenblätter
                      sie drucken (40001 für Holding-Register 0, 30001 Input, 10001
                      diskreter Eingang, 00001 Coil)
  raw --port COMn --addr A --pdu &quot;03 00 10 00 02&quot; [--broadcast] [--json]
                      sendet eine selbst gebaute Anfrage, den Funktionscode und
                      seine Daten in Hex, mit der Rahmung der Leitung, und zeigt die
                      Bytes der Antwort, entschlüsselt, wo die Funktion bekannt ist
                      (eine Ausnahme mit ihrem Namen); Adresse 0, ein Broadcast, nur
                      mit --broadcast
  diag --port COMn --addr A [--json]
                      der Zustand der Leitung eines Geräts über die Diagnose
                      (Funktion 8): das Echo, dann die Zähler, die es führt
                      (Busnachrichten, CRC-Fehler am Bus, Ausnahmen, Nachrichten an
                      das Gerät, unbeantwortete Nachrichten); ein Gerät ohne
                      Diagnose sagt es
  apply-template DATEI [--port COMn ...] [--type NAME] [--yes]
                      schreibt die Vorlage in jedes bekannte Gerät ihres Typs an
                      den Leitungen (allen Leitungen mit Geräten, wenn keine
                      genannt ist), nachdem die Einstellungen jedes Geräts in
                      backups/ gesichert wurden, und liest jedes zurück: eine
                      Zeile je Gerät mit geschrieben, abgelehnt, weicht nach dem
                      Zurücklesen ab oder übersprungen (anderer Typ); Leitungen
                      parallel
  report [--port COMn ...] --format html|csv DATEI
                      liest jedes bekannte Gerät der Leitungen (aller Leitungen mit
                      Geräten, wenn keine genannt ist) und schreibt den
                      Inbetriebnahmebericht: Identität und jede Einstellung jedes
                      Geräts
  compare --port COMn --addr A DATEI | --other ADRESSE | --defaults
                      liest das Gerät und nennt jede Einstellung, die von einer
                      Vorlage, einem anderen Gerät seines Typs an der Leitung oder
                      den Standardwerten seines Typs abweicht; Exit-Code 1, wenn
                      eine abweicht
  catalogue types [--detectable] [--by-mbid] [--json] [--file D]
                      die Gerätetypen (Typen mit Registern, oder mit
                      --detectable die nur von der Erkennung bekannten); danach
                      die eigenen Typen des Benutzers aus usertypes.db, markiert
                      mit &quot;(eigener)&quot;
  catalogue device MBID [--json] [--file D]
                      ein Gerätetyp, wie er geladen wird: Register, Listen, Funktionen
  catalogue check [DATEI]
                      lädt jeden Gerätetyp und meldet jedes Problem
  catalogue build QUELLE.sql AUSGABE.db
                      erstellt eine Katalogdatei aus SQL-Zeilen
  catalogue import DATEI.csv --type NAME [--replace]
                      erstellt den eigenen Gerätetyp NAME (ein Gerät eines anderen
                      Herstellers) aus einer Registertabelle in CSV: Spalten
                      address, kind (holding oder input), name, format (u16 s16 u32
                      s32 u64 s64 f32 f64, mit -abcd -cdab -badc -dcba für die
                      Wortreihenfolge; -ws ist -cdab), unit,
                      decimals, access (r oder rw), min, max, values (0=aus;1=ein),
                      description und modicon (40001 für Holding-Register 0, 30001
                      Input, 10001 diskreter Eingang, 00001 Coil; sie kann address und
                      kind ersetzen und muss neben ihnen dasselbe Register nennen);
                      eine fehlerhafte Datei wird mit ihrer Zeile abgelehnt, und
                      nichts ändert sich; --replace ersetzt einen Typ dieses Namens
  catalogue export NAME DATEI.csv
                      schreibt den eigenen Gerätetyp NAME als solche Registertabelle
  script TEXT [--input W] [--src W1,W2,...] [--ident NAME=WERT ...] [--show-unit]
                      führt ein Registerskript wie ein Register aus und gibt das
                      Ergebnis mit seinem Typ aus; Werte: Zahlen, true, false, null,
                      leer oder Text; eine Quelle &quot;none&quot; ist ein Register, das dem
                      Gerät fehlt
  firmware --port COMn --addr A [--available | --yes]
                      aktualisiert die Firmware des Geräts aus seiner Ladebibliothek,
                      oder zeigt mit --available die Version, die die Bibliothek bietet,
                      und das Abbild, das geschrieben würde (Name, Version,
                      Seriennummern); ein Abbild für andere Seriennummern oder eines,
                      das für das Gerät zu groß ist, wird abgelehnt, bevor etwas
                      gesendet wird
  reset --port COMn --addr A [--yes]
                      stellt die Werkseinstellungen des Geräts wieder her,
                      Adresse und Baudrate eingeschlossen
  unit-symbol --port COMn --addr A --input N DATEI.bmp
                      schreibt ein Bild von 24 x 16 Pixeln als Einheitensymbol von
                      Eingang N (seine Nummer in der Eingangsliste des Geräts oder
                      sein Name)
  doctor [--port COMn]
                      prüft die seriellen Ports: den Adapter dahinter, die Rechte,
                      andere Programme, die ihn belegen, die Latenz des Adapters;
                      sagt, wie sich das beheben lässt

Leitungen:
  --port nimmt einen seriellen Port (COMn) oder eine Netzwerkleitung mit ihrer URL:
  tcp://HOST:PORT (Modbus TCP; die Unit-ID ist die Adresse) oder
  rtu+tcp://HOST:PORT (RTU-Rahmen über TCP, wie serielle Geräteserver sie weitergeben);
  eine einmal genannte Netzwerkleitung bleibt mit ihren Geräten in main.db

Buskommandos (detect, listen, watch, raw, diag, apply-template, report und die
mit --port und --addr) nehmen außerdem:
  --trace DATEI       schreibt jeden Rahmen auf dem Bus in DATEI: Text, CSV bei
                      der Endung .csv, oder einen Mitschnitt, den Wireshark öffnet,
                      bei der Endung .pcap
  --stats             gibt am Ende die Anfragen, Antworten, Fehler und Antwortzeiten
                      jeder Leitung und jedes Geräts auf der Standardfehlerausgabe aus
  --keep              behält eine Netzwerkleitung, die --port nennt, bei den
                      Leitungen, auch wenn an ihr kein Gerät bekannt ist (eine mit
                      Geräten bleibt ohnehin)

Optionen:
  --help              dieser Text
  BEFEHL --help       der Teil dieses Texts zu dem Befehl
  --version           die Version des Programms

Die Dateien liegen in $QUILLON_HOME, im Ordner dieses Programms, wenn er main.db oder
types.db enthält, sonst im Datenordner des Benutzers (~/.local/share/Quillon).
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/main.cpp" line="389"/>
        <source>catalogue: use types, device, check, build, import or export; see quillon-cli --help.
</source>
        <translation>catalogue: verwenden Sie types, device, check, build, import oder export; siehe quillon-cli --help.
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/main.cpp" line="397"/>
        <source>Unknown command &quot;%1&quot;; see quillon-cli --help.</source>
        <translation>Unbekannter Befehl „%1“; siehe quillon-cli --help.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/main.cpp" line="337"/>
        <source>The settings could not be saved to main.db.</source>
        <translation>Die Einstellungen konnten nicht in main.db gespeichert werden.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/doctor.cpp" line="16"/>
        <source>No serial ports found.</source>
        <translation>Keine seriellen Ports gefunden.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/doctor.cpp" line="17"/>
        <source>%1 is not a port of this machine.</source>
        <translation>%1 ist kein Port dieses Rechners.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="142"/>
        <location filename="../../tools/cli/watchcommand.cpp" line="84"/>
        <source>the device has no register &quot;%1&quot;.</source>
        <translation>das Gerät hat kein Register „%1“.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="179"/>
        <source>nothing to write.</source>
        <translation>nichts zu schreiben.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="194"/>
        <source>%1 registers were not written: %2.</source>
        <translation>%1 Register wurden nicht geschrieben: %2.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="198"/>
        <source>The device reads back otherwise: %1.</source>
        <translation>Das Gerät meldet beim Zurücklesen andere Werte: %1.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/clibus.cpp" line="106"/>
        <source>there is no port %1 on this machine.</source>
        <translation>auf diesem Rechner gibt es keinen Port %1.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="126"/>
        <source>&quot;%1&quot; names %2 registers: %3; give the one meant by its address.</source>
        <translation>&quot;%1&quot; benennt %2 Register: %3; gib das gemeinte mit seiner Adresse an.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="146"/>
        <source>%1 is read only: the device does not take a value for it.</source>
        <translation>%1 ist schreibgeschützt: das Gerät nimmt dafür keinen Wert an.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="164"/>
        <source>%1: %2 is written as %3.</source>
        <translation>%1: %2 wird als %3 geschrieben.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="228"/>
        <source>no port to search.</source>
        <translation>kein Port zum Durchsuchen.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="271"/>
        <source>Readdressing devices that answer at 255; connect them one after the other, Ctrl+C ends.
</source>
        <translation>Geräte, die an Adresse 255 antworten, werden umadressiert; schließen Sie sie nacheinander an, Strg+C beendet.
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="281"/>
        <source>No devices found.
</source>
        <translation>Keine Geräte gefunden.
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="304"/>
        <source>the device did not answer.</source>
        <translation>das Gerät hat nicht geantwortet.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="305"/>
        <location filename="../../tools/cli/firmware.cpp" line="41"/>
        <location filename="../../tools/cli/specialcommands.cpp" line="55"/>
        <location filename="../../tools/cli/specialcommands.cpp" line="114"/>
        <source>the device did not identify itself.</source>
        <translation>das Gerät hat sich nicht zu erkennen gegeben.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="313"/>
        <source>%1 at address %2 on %3</source>
        <translation>%1 an Adresse %2 an %3</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="319"/>
        <source>%1 registers could not be read.</source>
        <translation>%1 Register konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="327"/>
        <source>give NAME=VALUE or ADDRESS=VALUE to write.</source>
        <translation>geben Sie NAME=WERT oder ADRESSE=WERT zum Schreiben an.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/applycommand.cpp" line="21"/>
        <source>written</source>
        <translation>geschrieben</translation>
    </message>
    <message>
        <location filename="../../tools/cli/applycommand.cpp" line="23"/>
        <source>refused</source>
        <translation>abgelehnt</translation>
    </message>
    <message>
        <location filename="../../tools/cli/applycommand.cpp" line="25"/>
        <source>differs after read-back</source>
        <translation>weicht nach dem Zurücklesen ab</translation>
    </message>
    <message>
        <location filename="../../tools/cli/applycommand.cpp" line="27"/>
        <source>skipped</source>
        <translation>übersprungen</translation>
    </message>
    <message>
        <location filename="../../tools/cli/applycommand.cpp" line="29"/>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <location filename="../../tools/cli/applycommand.cpp" line="33"/>
        <source>not done</source>
        <translation>nicht ausgeführt</translation>
    </message>
    <message>
        <location filename="../../tools/cli/applycommand.cpp" line="40"/>
        <location filename="../../tools/cli/buscommands.cpp" line="337"/>
        <location filename="../../tools/cli/buscommands.cpp" line="353"/>
        <source>give the template file.</source>
        <translation>geben Sie die Vorlagendatei an.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/applycommand.cpp" line="66"/>
        <source>--type %1: the template is for %2.</source>
        <translation>--type %1: die Vorlage ist für %2.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="343"/>
        <location filename="../../tools/cli/reportcommand.cpp" line="41"/>
        <source>cannot save &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="344"/>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="372"/>
        <source>Loaded values that differ from the device:
</source>
        <translation>Geladene Werte, die vom Gerät abweichen:
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="383"/>
        <source>give the register and its trial value as NAME=VALUE.</source>
        <translation>geben Sie das Register und seinen Probewert als NAME=WERT an.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="395"/>
        <source>that register has no dependent registers to test.</source>
        <translation>dieses Register hat keine abhängigen Register zum Testen.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="400"/>
        <source>With the trial value in force (the device keeps its old value):
</source>
        <translation>Mit dem Probewert (das Gerät behält seinen alten Wert):
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/catalogue.cpp" line="143"/>
        <source>catalogue device: give the MBID (decimal, $hex or 0xhex).
</source>
        <translation>catalogue device: geben Sie die MBID an (dezimal, $hex oder 0xhex).
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/catalogue.cpp" line="148"/>
        <source>catalogue device: &quot;%1&quot; is no MBID.
</source>
        <translation>catalogue device: „%1“ ist keine MBID.
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/catalogue.cpp" line="156"/>
        <source>catalogue device: no device type has the MBID %1.
</source>
        <translation>catalogue device: kein Gerätetyp hat die MBID %1.
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/catalogue.cpp" line="182"/>
        <source>(type %1, %2 registers)</source>
        <translation>(Typ %1, %2 Register)</translation>
    </message>
    <message>
        <location filename="../../tools/cli/catalogue.cpp" line="200"/>
        <source>catalogue build: give SOURCE.sql and OUT.db.
</source>
        <translation>catalogue build: geben Sie QUELLE.sql und AUSGABE.db an.
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/catalogue.cpp" line="237"/>
        <source>catalogue import: give FILE.csv and --type NAME.
</source>
        <translation>catalogue import: geben Sie DATEI.csv und --type NAME an.
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/catalogue.cpp" line="247"/>
        <source>Give --replace to replace it.
</source>
        <translation>Geben Sie --replace an, um ihn zu ersetzen.
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/catalogue.cpp" line="252"/>
        <source>Device type &quot;%1&quot; with %2 registers in %3</source>
        <translation>Gerätetyp &quot;%1&quot; mit %2 Registern in %3</translation>
    </message>
    <message>
        <location filename="../../tools/cli/catalogue.cpp" line="263"/>
        <source>catalogue export: give NAME and FILE.csv.
</source>
        <translation>catalogue export: geben Sie NAME und DATEI.csv an.
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/catalogue.cpp" line="93"/>
        <source>register %1 &quot;%2&quot; (0x%3), %4 script: %5</source>
        <translation>Register %1 „%2“ (0x%3), Skript %4: %5</translation>
    </message>
    <message>
        <location filename="../../tools/cli/catalogue.cpp" line="133"/>
        <source>(user&apos;s)</source>
        <translation>(eigener)</translation>
    </message>
    <message>
        <location filename="../../tools/cli/catalogue.cpp" line="229"/>
        <source>%1 device types, %2 problems</source>
        <translation>%1 Gerätetypen, %2 Probleme</translation>
    </message>
    <message>
        <location filename="../../tools/cli/clibus.cpp" line="113"/>
        <source>%1 is no network line: %2.</source>
        <translation>%1 ist keine Netzwerkleitung: %2.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/clibus.cpp" line="144"/>
        <location filename="../../tools/cli/diagcommand.cpp" line="36"/>
        <location filename="../../tools/cli/rawcommand.cpp" line="108"/>
        <location filename="../../tools/cli/requestcommand.cpp" line="26"/>
        <source>give the device with --port COMn --addr ADDRESS.</source>
        <translation>geben Sie das Gerät mit --port COMn --addr ADRESSE an.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/clibus.cpp" line="149"/>
        <source>--addr %1: a device&apos;s address lies between 1 and 255.</source>
        <translation>--addr %1: die Adresse eines Geräts liegt zwischen 1 und 255.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/clibus.cpp" line="162"/>
        <source>no device is known at address %1 on %2; run &quot;quillon-cli detect --port %2&quot; first.</source>
        <translation>an Adresse %1 an %2 ist kein Gerät bekannt; führen Sie zuerst „quillon-cli detect --port %2“ aus.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/adddevicecommand.cpp" line="18"/>
        <source>give the line, the address and the type with --port COMn --addr ADDRESS --type NAME.</source>
        <translation>geben Sie die Leitung, die Adresse und den Typ mit --port COMn --addr ADRESSE --type NAME an.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/adddevicecommand.cpp" line="24"/>
        <source>there is no device type &quot;%1&quot; with registers; &quot;quillon-cli catalogue types&quot; lists them.</source>
        <translation>es gibt keinen Gerätetyp &quot;%1&quot; mit Registern; &quot;quillon-cli catalogue types&quot; listet sie auf.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/adddevicecommand.cpp" line="33"/>
        <location filename="../../tools/cli/clibus.cpp" line="169"/>
        <location filename="../../tools/cli/diagcommand.cpp" line="46"/>
        <location filename="../../tools/cli/rawcommand.cpp" line="187"/>
        <location filename="../../tools/cli/requestcommand.cpp" line="50"/>
        <source>%1 is busy.</source>
        <translation>%1 ist belegt.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/adddevicecommand.cpp" line="36"/>
        <source>%1 already has %2 at address %3; --replace puts the new device in its place.</source>
        <translation>%1 hat an Adresse %3 bereits %2; --replace setzt das neue Gerät an seine Stelle.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/adddevicecommand.cpp" line="45"/>
        <source>%1 added at address %2 of %3.</source>
        <translation>%1 an Adresse %2 von %3 hinzugefügt.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/buscommands.cpp" line="376"/>
        <location filename="../../tools/cli/clibus.cpp" line="191"/>
        <source>Settings kept in %1</source>
        <translation>Einstellungen gesichert in %1</translation>
    </message>
    <message>
        <location filename="../../tools/cli/firmware.cpp" line="45"/>
        <source>the device type %1 offers no firmware update.</source>
        <translation>der Gerätetyp %1 bietet kein Firmware-Update.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/firmware.cpp" line="53"/>
        <source>Device firmware version: %1</source>
        <translation>Firmware-Version des Geräts: %1</translation>
    </message>
    <message>
        <location filename="../../tools/cli/firmware.cpp" line="56"/>
        <source>Available firmware version: </source>
        <translation>Verfügbare Firmware-Version: </translation>
    </message>
    <message>
        <location filename="../../tools/cli/firmware.cpp" line="59"/>
        <source>unavailable</source>
        <translation>nicht verfügbar</translation>
    </message>
    <message>
        <location filename="../../tools/cli/firmware.cpp" line="62"/>
        <source>Firmware image: %1</source>
        <translation>Firmware-Abbild: %1</translation>
    </message>
    <message>
        <location filename="../../tools/cli/firmware.cpp" line="72"/>
        <source>%1 has no firmware for this device.</source>
        <translation>%1 hat keine Firmware für dieses Gerät.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/firmware.cpp" line="76"/>
        <source>the firmware image is not meant for this device, whose serial number is %1; nothing was sent to it.</source>
        <translation>das Firmware-Abbild ist nicht für dieses Gerät mit der Seriennummer %1 bestimmt; an das Gerät wurde nichts gesendet.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/firmware.cpp" line="80"/>
        <source>Do you really want update device with the new firmware?</source>
        <translation>Möchten Sie das Gerät wirklich mit der neuen Firmware aktualisieren?</translation>
    </message>
    <message>
        <location filename="../../tools/cli/firmware.cpp" line="83"/>
        <source>nothing was sent to the device.</source>
        <translation>an das Gerät wurde nichts gesendet.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/firmware.cpp" line="85"/>
        <source>a firmware update</source>
        <translation>dem Firmware-Update</translation>
    </message>
    <message>
        <location filename="../../tools/cli/firmware.cpp" line="98"/>
        <source>Device firmware version now: %1</source>
        <translation>Firmware-Version des Geräts jetzt: %1</translation>
    </message>
    <message>
        <location filename="../../tools/cli/specialcommands.cpp" line="53"/>
        <source>the device type %1 offers no factory reset.</source>
        <translation>der Gerätetyp %1 bietet kein Zurücksetzen auf Werkseinstellungen.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/specialcommands.cpp" line="61"/>
        <source>of unknown version</source>
        <translation>unbekannter Version</translation>
    </message>
    <message>
        <location filename="../../tools/cli/specialcommands.cpp" line="69"/>
        <source>In a moment, the settings of the device will be restored to its default values.
It&apos;s recommended to disconnect all actuators from the device!
This resets also its communication settings (address, baud rate, ...): it may have to be detected again.
</source>
        <translation>Gleich werden die Einstellungen des Geräts auf die Standardwerte zurückgesetzt.
Es wird empfohlen, alle Aktoren vom Gerät zu trennen!
Dabei werden auch die Kommunikationseinstellungen (Adresse, Baudrate, ...) zurückgesetzt: das Gerät muss eventuell neu erkannt werden.
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/specialcommands.cpp" line="74"/>
        <source>The device: %1 at address %2 (serial number %3).</source>
        <translation>Das Gerät: %1 an Adresse %2 (Seriennummer %3).</translation>
    </message>
    <message>
        <location filename="../../tools/cli/specialcommands.cpp" line="77"/>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <location filename="../../tools/cli/specialcommands.cpp" line="80"/>
        <source>Do you really want to restore selected device to its factory settigs?</source>
        <translation>Möchten Sie das gewählte Gerät wirklich auf die Werkseinstellungen zurücksetzen?</translation>
    </message>
    <message>
        <location filename="../../tools/cli/specialcommands.cpp" line="86"/>
        <source>a factory reset</source>
        <translation>dem Zurücksetzen auf Werkseinstellungen</translation>
    </message>
    <message>
        <location filename="../../tools/cli/specialcommands.cpp" line="96"/>
        <source>give the input with --input N and one BMP file.</source>
        <translation>geben Sie den Eingang mit --input N und eine BMP-Datei an.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/specialcommands.cpp" line="100"/>
        <source>the device type %1 offers no unit symbols.</source>
        <translation>der Gerätetyp %1 bietet keine Einheitensymbole.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/specialcommands.cpp" line="105"/>
        <source>%1 is no readable BMP picture: %2.</source>
        <translation>%1 ist kein lesbares BMP-Bild: %2.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/specialcommands.cpp" line="107"/>
        <source>%1 has %2 x %3 pixels; a unit symbol has %4 x %5.</source>
        <translation>%1 hat %2 x %3 Pixel; ein Einheitensymbol hat %4 x %5.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/specialcommands.cpp" line="118"/>
        <source>the device offers no input %1; its inputs: %2.</source>
        <translation>das Gerät bietet keinen Eingang %1; seine Eingänge: %2.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/specialcommands.cpp" line="120"/>
        <source>Input %1 %2: </source>
        <translation>Eingang %1 %2: </translation>
    </message>
    <message>
        <location filename="../../tools/cli/cliparser.cpp" line="61"/>
        <source>Unknown option &quot;%1&quot;; see quillon-cli --help.</source>
        <translation>Unbekannte Option „%1“; siehe quillon-cli --help.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/cliparser.cpp" line="78"/>
        <source>Unexpected argument &quot;%1&quot;; see quillon-cli --help.</source>
        <translation>Unerwartetes Argument „%1“; siehe quillon-cli --help.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/watchcommand.cpp" line="40"/>
        <source>--%1 wants a positive number, not &quot;%2&quot;.</source>
        <translation>--%1 verlangt eine positive Zahl, nicht &quot;%2&quot;.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/watchcommand.cpp" line="72"/>
        <source>give the registers to watch, by name or address.</source>
        <translation>die zu beobachtenden Register angeben, nach Name oder Adresse.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/watchcommand.cpp" line="101"/>
        <source>the device answers again at %1 s.
</source>
        <translation>das Gerät antwortet wieder bei %1 s.
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/watchcommand.cpp" line="102"/>
        <source>the device does not answer from %1 s on.
</source>
        <translation>das Gerät antwortet ab %1 s nicht.
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/watchcommand.cpp" line="118"/>
        <source>none of these registers can be read.</source>
        <translation>keines dieser Register kann gelesen werden.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../tools/cli/watchcommand.cpp" line="127"/>
        <source>the device left %n round(s) unanswered.</source>
        <translation>
            <numerusform>das Gerät hat %n Runde unbeantwortet gelassen.</numerusform>
            <numerusform>das Gerät hat %n Runden unbeantwortet gelassen.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../tools/cli/comparecommand.cpp" line="18"/>
        <source>compare with one of: a template FILE, --other ADDRESS or --defaults.</source>
        <translation>vergleichen Sie mit einem von: einer Vorlagen-DATEI, --other ADRESSE oder --defaults.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/comparecommand.cpp" line="26"/>
        <source>--other: no device is known at address &quot;%1&quot; on %2.</source>
        <translation>--other: an Adresse „%1“ an %2 ist kein Gerät bekannt.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/comparecommand.cpp" line="42"/>
        <source>device %1</source>
        <translation>Gerät %1</translation>
    </message>
    <message>
        <location filename="../../tools/cli/comparecommand.cpp" line="45"/>
        <source>defaults</source>
        <translation>Standardwerte</translation>
    </message>
    <message>
        <location filename="../../tools/cli/comparecommand.cpp" line="48"/>
        <source>template</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <location filename="../../tools/cli/comparecommand.cpp" line="51"/>
        <source>the two devices are of different types.</source>
        <translation>die beiden Geräte sind von verschiedenem Typ.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/comparecommand.cpp" line="59"/>
        <source>device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <location filename="../../tools/cli/comparecommand.cpp" line="63"/>
        <source>No settings differ.</source>
        <translation>Keine Einstellungen weichen ab.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/listen.cpp" line="20"/>
        <source>give the line to listen to with --port COMn.</source>
        <translation>Geben Sie die Leitung zum Mithören mit --port COMn an.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/listen.cpp" line="25"/>
        <source>--seconds takes a whole number of seconds above 0, not &quot;%1&quot;.</source>
        <translation>--seconds nimmt eine ganze Zahl von Sekunden über 0, nicht &quot;%1&quot;.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/listen.cpp" line="33"/>
        <source>%1 is a network line; listening needs a serial port.</source>
        <translation>%1 ist eine Netzwerkleitung; zum Mithören braucht es einen seriellen Port.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/listen.cpp" line="56"/>
        <source>Listening to %1...</source>
        <translation>Höre %1 mit...</translation>
    </message>
    <message>
        <location filename="../../tools/cli/listen.cpp" line="49"/>
        <source>(%1 frames lost)</source>
        <translation>(%1 Rahmen verloren)</translation>
    </message>
    <message>
        <location filename="../../tools/cli/reportcommand.cpp" line="15"/>
        <source>--format takes html or csv.</source>
        <translation>--format nimmt html oder csv.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/reportcommand.cpp" line="17"/>
        <source>give the report&apos;s file.</source>
        <translation>geben Sie die Datei des Berichts an.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/reportcommand.cpp" line="34"/>
        <source>no devices are known on these lines; run &quot;quillon-cli detect&quot; first.</source>
        <translation>an diesen Leitungen sind keine Geräte bekannt; führen Sie zuerst „quillon-cli detect“ aus.</translation>
    </message>
    <message numerus="yes">
        <location filename="../../tools/cli/reportcommand.cpp" line="42"/>
        <source>Report of %n device(s) saved as %1</source>
        <translation>
            <numerusform>Bericht über %n Gerät gespeichert als %1</numerusform>
            <numerusform>Bericht über %n Geräte gespeichert als %1</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../tools/cli/sweepcommand.cpp" line="25"/>
        <source>something answers here at another setting</source>
        <translation>hier antwortet etwas mit einer anderen Einstellung</translation>
    </message>
    <message>
        <location filename="../../tools/cli/sweepcommand.cpp" line="32"/>
        <source>(found at two settings)</source>
        <translation>(mit zwei Einstellungen gefunden)</translation>
    </message>
    <message>
        <location filename="../../tools/cli/sweepcommand.cpp" line="55"/>
        <source>--sweep searches one port; it takes no --readdress and no --all.</source>
        <translation>--sweep durchsucht einen Port; es nimmt kein --readdress und kein --all.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/sweepcommand.cpp" line="59"/>
        <source>--sweep wants the port: --port COMn.</source>
        <translation>--sweep braucht den Port: --port COMn.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/sweepcommand.cpp" line="71"/>
        <source>--follow takes device or port.</source>
        <translation>--follow nimmt device oder port.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/sweepcommand.cpp" line="73"/>
        <source>--follow wants the device&apos;s address: --addr 1..255.</source>
        <translation>--follow braucht die Adresse des Geräts: --addr 1..255.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/sweepcommand.cpp" line="76"/>
        <source>--addr goes with --follow.</source>
        <translation>--addr gehört zu --follow.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/sweepcommand.cpp" line="105"/>
        <source>Trying %1, at most %2 s left</source>
        <translation>Versuche %1, höchstens noch %2 s</translation>
    </message>
    <message>
        <location filename="../../tools/cli/sweepcommand.cpp" line="120"/>
        <source>%1 cannot be searched.</source>
        <translation>%1 kann nicht durchsucht werden.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/sweepcommand.cpp" line="133"/>
        <source>Nothing answered at any of these settings.
</source>
        <translation>Bei keiner dieser Einstellungen hat etwas geantwortet.
</translation>
    </message>
    <message>
        <location filename="../../tools/cli/sweepcommand.cpp" line="136"/>
        <source>The search was stopped before its end.</source>
        <translation>Die Suche wurde vor ihrem Ende angehalten.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/sweepcommand.cpp" line="149"/>
        <source>no device answered at address %1 at another setting.</source>
        <translation>an Adresse %1 hat kein Gerät mit einer anderen Einstellung geantwortet.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/sweepcommand.cpp" line="152"/>
        <source>address %1 answered at more than one other setting; search again with --bauds and --formats narrowed to one.</source>
        <translation>Adresse %1 hat mit mehr als einer anderen Einstellung geantwortet; suchen Sie erneut mit --bauds und --formats auf eine beschränkt.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/clibus.cpp" line="225"/>
        <source>--%1 wants a number from %2 to %3, not &quot;%4&quot;.</source>
        <translation>--%1 erwartet eine Zahl von %2 bis %3, nicht &quot;%4&quot;.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/clicapture.cpp" line="60"/>
        <source>Lines in %1: %2</source>
        <translation>Leitungen in %1: %2</translation>
    </message>
    <message>
        <location filename="../../tools/cli/diagcommand.cpp" line="58"/>
        <location filename="../../tools/cli/rawcommand.cpp" line="207"/>
        <location filename="../../tools/cli/requestcommand.cpp" line="66"/>
        <source>%1 could not be opened.</source>
        <translation>%1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/requestcommand.cpp" line="19"/>
        <source>--pdu is a request of its own: it takes no --%1.</source>
        <translation>--pdu ist eine Anfrage für sich: es nimmt kein --%1.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/requestcommand.cpp" line="34"/>
        <source>address 0 is a broadcast to every device of the line: say so with --broadcast.</source>
        <translation>Adresse 0 ist ein Broadcast an jedes Gerät der Leitung: sagen Sie es mit --broadcast.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/requestcommand.cpp" line="40"/>
        <source>--pdu takes the function code and its data as 1 to 253 bytes in hex (&quot;03 00 10 00 02&quot;), not &quot;%1&quot;.</source>
        <translation>--pdu nimmt den Funktionscode und seine Daten als 1 bis 253 Bytes in Hex („03 00 10 00 02“), nicht „%1“.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="96"/>
        <source>The register map could not be saved to %1: %2</source>
        <translation>Die Registertabelle konnte nicht als %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="114"/>
        <source>--modicon takes an address as data sheets print it (40001, 30001, 10001, 00001), not &quot;%1&quot;.</source>
        <translation>--modicon nimmt eine Adresse, wie Datenblätter sie drucken (40001, 30001, 10001, 00001), nicht „%1“.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="124"/>
        <source>--kind is holding, input, coil or discrete, not &quot;%1&quot;.</source>
        <translation>--kind ist holding, input, coil oder discrete, nicht „%1“.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="128"/>
        <source>--kind %1 and --modicon %2 name different kinds of register.</source>
        <translation>--kind %1 und --modicon %2 nennen verschiedene Registerarten.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="139"/>
        <source>--as is for registers, not for %1s.</source>
        <translation>--as gilt für Register, nicht für %1s.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="140"/>
        <source>--as is f32, u32, s32, f64, u64 or s64, not &quot;%1&quot;.</source>
        <translation>--as ist f32, u32, s32, f64, u64 oder s64, nicht „%1“.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="148"/>
        <source>--order is abcd, cdab, badc or dcba, not &quot;%1&quot;.</source>
        <translation>--order ist abcd, cdab, badc oder dcba, nicht „%1“.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="150"/>
        <source>--order gives the format of the register map of --map, for registers.</source>
        <translation>--order gibt das Format der Registertabelle von --map an, für Register.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="160"/>
        <source>--start %1 and --modicon %2 name different registers: %2 is %3.</source>
        <translation>--start %1 und --modicon %2 nennen verschiedene Register: %2 ist %3.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="166"/>
        <source>the range passes the last register address, 65535.</source>
        <translation>der Bereich geht über die letzte Registeradresse 65535 hinaus.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="173"/>
        <source>--write takes ADDRESS=VALUE: an address 0..65535 and a value 0..65535, -32768..-1 or 0x0000..0xFFFF, not &quot;%1&quot;.</source>
        <translation>--write nimmt ADRESSE=WERT: eine Adresse 0..65535 und einen Wert 0..65535, -32768..-1 oder 0x0000..0xFFFF, nicht „%1“.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="178"/>
        <source>--write writes a holding register or a coil; %1s are only read.</source>
        <translation>--write schreibt ein Holding-Register oder eine Coil; %1s werden nur gelesen.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="180"/>
        <source>--write sets a coil to 0 or 1, not &quot;%1&quot;.</source>
        <translation>--write setzt eine Coil auf 0 oder 1, nicht „%1“.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="215"/>
        <source>Register %1 was not written: %2</source>
        <translation>Register %1 wurde nicht geschrieben: %2</translation>
    </message>
    <message>
        <location filename="../../tools/cli/rawcommand.cpp" line="248"/>
        <source>The read stopped before the end of the range.</source>
        <translation>Das Lesen endete vor dem Ende des Bereichs.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/namecommand.cpp" line="16"/>
        <source>give the line, the address and the name with --port COMn --addr ADDRESS NAME (&quot;&quot; takes the name away).</source>
        <translation>geben Sie Leitung, Adresse und Namen mit --port COMn --addr ADRESSE NAME an (&quot;&quot; nimmt den Namen weg).</translation>
    </message>
    <message>
        <location filename="../../tools/cli/namecommand.cpp" line="25"/>
        <source>no device is known at address %1 of %2.</source>
        <translation>an Adresse %1 von %2 ist kein Gerät bekannt.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/namecommand.cpp" line="32"/>
        <source>%1 at address %2 of %3 has no name now.</source>
        <translation>%1 an Adresse %2 von %3 hat jetzt keinen Namen.</translation>
    </message>
    <message>
        <location filename="../../tools/cli/namecommand.cpp" line="36"/>
        <source>%1 at address %2 of %3 is called “%4”.</source>
        <translation>%1 an Adresse %2 von %3 heißt jetzt „%4“.</translation>
    </message>
</context>
<context>
    <name>scriptparser::TScriptParser</name>
    <message>
        <location filename="../../src/core/script/parseexpressions.cpp" line="58"/>
        <source>&apos;Create&apos; expected</source>
        <translation>&apos;Create&apos; erwartet</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parseexpressions.cpp" line="61"/>
        <source>Exception.Create takes one message</source>
        <translation>Exception.Create nimmt eine Meldung</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parseexpressions.cpp" line="136"/>
        <source>Not enough actual parameters for &apos;%1&apos;</source>
        <translation>Zu wenige Parameter für &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parseexpressions.cpp" line="138"/>
        <source>Too many actual parameters for &apos;%1&apos;</source>
        <translation>Zu viele Parameter für &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parseexpressions.cpp" line="145"/>
        <source>Variable required</source>
        <translation>Variable erforderlich</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parseexpressions.cpp" line="159"/>
        <source>Expression too complex</source>
        <translation>Ausdruck zu komplex</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parseexpressions.cpp" line="266"/>
        <source>Expression</source>
        <translation>Ausdruck</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parser.cpp" line="119"/>
        <location filename="../../src/core/script/parser.cpp" line="220"/>
        <source>Identifier redeclared: &apos;%1&apos;</source>
        <translation>Bezeichner neu deklariert: &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parser.cpp" line="154"/>
        <source>Constant expression expected</source>
        <translation>Konstanter Ausdruck erwartet</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parser.cpp" line="189"/>
        <source>Invalid array bounds</source>
        <translation>Ungültige Array-Grenzen</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parser.cpp" line="205"/>
        <source>Unknown type &apos;%1&apos;</source>
        <translation>Unbekannter Typ &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parser.cpp" line="278"/>
        <source>Routine &apos;%1&apos; has no body</source>
        <translation>Routine &apos;%1&apos; hat keinen Rumpf</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parserimpl.h" line="75"/>
        <source>%1 expected but %2 found</source>
        <translation>%1 erwartet, aber %2 gefunden</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parserimpl.h" line="86"/>
        <source>Identifier</source>
        <translation>Bezeichner</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parsestatements.cpp" line="86"/>
        <source>%1 outside a loop</source>
        <translation>%1 außerhalb einer Schleife</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parsestatements.cpp" line="152"/>
        <source>Variable expected</source>
        <translation>Variable erwartet</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parsestatements.cpp" line="238"/>
        <source>Exit with a value outside a function</source>
        <translation>Exit mit einem Wert außerhalb einer Funktion</translation>
    </message>
    <message>
        <location filename="../../src/core/script/parsestatements.cpp" line="276"/>
        <source>Left side cannot be assigned to</source>
        <translation>Der linken Seite kann nichts zugewiesen werden</translation>
    </message>
</context>
<context>
    <name>scriptparser::TScriptParser::TNestingGuard</name>
    <message>
        <location filename="../../src/core/script/parserimpl.h" line="96"/>
        <source>Nesting too deep</source>
        <translation>Verschachtelung zu tief</translation>
    </message>
</context>
<context>
    <name>startup</name>
    <message>
        <location filename="../../src/gui/app/startup.cpp" line="33"/>
        <source>Configurator for Modbus RTU field devices on serial RS-485 lines.</source>
        <translation>Konfigurator für Modbus-RTU-Feldgeräte an seriellen RS-485-Leitungen.</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/startup.cpp" line="37"/>
        <source>A template (.qtf) to load into its device.</source>
        <translation>Eine Vorlage (.qtf), die in ihr Gerät geladen wird.</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/startup.cpp" line="52"/>
        <source>Unexpected argument &quot;%1&quot;; see quillon --help.</source>
        <translation>Unerwartetes Argument „%1“; siehe quillon --help.</translation>
    </message>
    <message>
        <location filename="../../src/gui/app/startup.cpp" line="60"/>
        <source>There is no template file &quot;%1&quot;.</source>
        <translation>Es gibt keine Vorlagendatei „%1“.</translation>
    </message>
</context>
</TS>
