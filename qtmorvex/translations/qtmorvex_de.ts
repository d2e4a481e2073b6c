<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>mvx::CDockAreaTitleBar</name>
    <message>
        <source>List All Tabs</source>
        <translation>Alle Reiter auflisten</translation>
    </message>
    <message>
        <source>Detach Tabs</source>
        <translation>Reiter abdocken</translation>
    </message>
    <message>
        <source>Auto-Hide (Ctrl: All Tabs)</source>
        <translation>Automatisch ausblenden (Strg: alle Reiter)</translation>
    </message>
    <message>
        <source>Close Tabs</source>
        <translation>Alle Reiter schließen</translation>
    </message>
    <message>
        <source>Close Active Tab</source>
        <translation>Aktiven Reiter schließen</translation>
    </message>
    <message>
        <source>Scroll to Previous Tabs</source>
        <translation>Zu den vorherigen Reitern blättern</translation>
    </message>
    <message>
        <source>Scroll to Next Tabs</source>
        <translation>Zu den nächsten Reitern blättern</translation>
    </message>
</context>
<context>
    <name>mvx::CDockManager</name>
    <message>
        <source>Add Dock Widgets</source>
        <translation>Panels hinzufügen</translation>
    </message>
    <message>
        <source>Restore Layout</source>
        <translation>Anordnung wiederherstellen</translation>
    </message>
    <message>
        <source>Open Perspective %1</source>
        <translation>Perspektive %1 öffnen</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Größe ändern</translation>
    </message>
    <message>
        <source>Show %1</source>
        <translation>%1 anzeigen</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>%1 schließen</translation>
    </message>
    <message numerus="yes">
        <source>Close %n Panels</source>
        <translation>
            <numerusform>%n Panel schließen</numerusform>
            <numerusform>%n Panels schließen</numerusform>
        </translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Float %1</source>
        <translation>%1 abdocken</translation>
    </message>
    <message>
        <source>Float Tabs</source>
        <translation>Reiter abdocken</translation>
    </message>
    <message>
        <source>Dock %1</source>
        <translation>%1 andocken</translation>
    </message>
    <message>
        <source>Dock Window</source>
        <translation>Fenster andocken</translation>
    </message>
    <message>
        <source>Drop %1</source>
        <translation>%1 ablegen</translation>
    </message>
    <message>
        <source>Auto-Hide %1</source>
        <translation>%1 automatisch ausblenden</translation>
    </message>
    <message>
        <source>Auto-Hide Tabs</source>
        <translation>Reiter automatisch ausblenden</translation>
    </message>
    <message>
        <source>Move %1</source>
        <translation>%1 verschieben</translation>
    </message>
    <message>
        <source>Set Central %1</source>
        <translation>%1 zum zentralen Bereich machen</translation>
    </message>
    <message>
        <source>Remove Central Area</source>
        <translation>Zentralen Bereich entfernen</translation>
    </message>
    <message>
        <source>Move Window</source>
        <translation>Fenster verschieben</translation>
    </message>
</context>
<context>
    <name>mvx::CDockWidgetTab</name>
    <message>
        <source>Close Tab</source>
        <translation>Reiter schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close Others</source>
        <translation>Andere schließen</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Abdocken</translation>
    </message>
    <message>
        <source>Auto-Hide</source>
        <translation>Automatisch ausblenden</translation>
    </message>
</context>
<context>
    <name>mvx::LayoutStateCodec</name>
    <message>
        <source>the layout state is truncated</source>
        <translation>die Anordnung ist abgeschnitten</translation>
    </message>
    <message>
        <source>the layout state has %1 trailing bytes</source>
        <translation>die Anordnung hat am Ende %1 überzählige Bytes</translation>
    </message>
    <message>
        <source>a floating window&apos;s geometry %1,%2 %3x%4 is out of range</source>
        <translation>die Geometrie %1,%2 %3x%4 eines schwebenden Fensters liegt außerhalb des zulässigen Bereichs</translation>
    </message>
    <message>
        <source>unknown side bar %1</source>
        <translation>unbekannte Seitenleiste %1</translation>
    </message>
    <message>
        <source>the side-bar panel size %1 is out of range</source>
        <translation>die Panelgröße %1 einer Seitenleiste liegt außerhalb des zulässigen Bereichs</translation>
    </message>
    <message>
        <source>the splitter tree is nested deeper than %1 levels</source>
        <translation>der Teilerbaum ist tiefer als %1 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>unknown node kind %1</source>
        <translation>unbekannte Knotenart %1</translation>
    </message>
    <message>
        <source>unknown splitter orientation %1</source>
        <translation>unbekannte Teilerausrichtung %1</translation>
    </message>
    <message>
        <source>a name is longer than %1 characters</source>
        <translation>ein Name ist länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>the %1 flag has the value %2</source>
        <translation>das Kennzeichen %1 hat den Wert %2</translation>
    </message>
    <message>
        <source>the layout state has more than %1 areas, splitters, tabs and floating windows</source>
        <translation>die Anordnung hat mehr als %1 Bereiche, Teiler, Reiter und schwebende Fenster</translation>
    </message>
    <message>
        <source>docked tree</source>
        <translation>angedockter Baum</translation>
    </message>
    <message>
        <source>floating window %1</source>
        <translation>schwebendes Fenster %1</translation>
    </message>
    <message>
        <source>side bars</source>
        <translation>Seitenleisten</translation>
    </message>
    <message>
        <source>a splitter has no children</source>
        <translation>ein Teiler hat keine Elemente</translation>
    </message>
    <message>
        <source>a splitter has %1 sizes for %2 children</source>
        <translation>ein Teiler hat %1 Größen für %2 Elemente</translation>
    </message>
    <message>
        <source>the splitter size %1 is out of range</source>
        <translation>die Teilergröße %1 liegt außerhalb des zulässigen Bereichs</translation>
    </message>
    <message>
        <source>an area has no tabs</source>
        <translation>ein Bereich hat keine Reiter</translation>
    </message>
    <message>
        <source>the current tab &quot;%1&quot; is not an open tab of its area</source>
        <translation>der aktuelle Reiter „%1“ ist kein offener Reiter seines Bereichs</translation>
    </message>
    <message>
        <source>an area with open tabs has no current tab</source>
        <translation>ein Bereich mit offenen Reitern hat keinen aktuellen Reiter</translation>
    </message>
    <message>
        <source>a dock widget has an empty name</source>
        <translation>ein Panel hat einen leeren Namen</translation>
    </message>
    <message>
        <source>the dock widget &quot;%1&quot; appears twice</source>
        <translation>das Panel „%1“ kommt zweimal vor</translation>
    </message>
    <message>
        <source>the compressed layout state would inflate to %1 bytes, more than %2</source>
        <translation>die komprimierte Anordnung würde auf %1 Bytes entpackt, mehr als %2</translation>
    </message>
    <message>
        <source>the compressed layout state has %1 bytes, more than %2</source>
        <translation>die komprimierte Anordnung hat %1 Bytes, mehr als %2</translation>
    </message>
    <message>
        <source>the compressed layout state is corrupt</source>
        <translation>die komprimierte Anordnung ist beschädigt</translation>
    </message>
    <message>
        <source>the layout state is empty</source>
        <translation>die Anordnung ist leer</translation>
    </message>
    <message>
        <source>the data is not a layout state (wrong marker)</source>
        <translation>die Daten sind keine Anordnung (falsche Kennung)</translation>
    </message>
    <message>
        <source>the layout state has version %1, expected %2</source>
        <translation>die Anordnung hat die Version %1, erwartet: %2</translation>
    </message>
    <message>
        <source>the compressed flag has the value %1</source>
        <translation>das Kennzeichen für Komprimierung hat den Wert %1</translation>
    </message>
    <message>
        <source>central area</source>
        <translation>zentraler Bereich</translation>
    </message>
    <message>
        <source>the central dock widget &quot;%1&quot; is no open tab of the docked tree</source>
        <translation>das zentrale Panel „%1“ ist kein offener Reiter des angedockten Baums</translation>
    </message>
    <message>
        <source>the layout format version %1 is not supported (expected at most %2)</source>
        <translation>die Formatversion %1 wird nicht unterstützt (höchstens %2 erwartet)</translation>
    </message>
</context>
<context>
    <name>mvx::internal::AutoHidePanel</name>
    <message>
        <source>Dock</source>
        <translation>Andocken</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>mvx::internal::FloatingTitleBar</name>
    <message>
        <source>Close Window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Restore Window</source>
        <translation>Fenster wiederherstellen</translation>
    </message>
    <message>
        <source>Maximize Window</source>
        <translation>Fenster maximieren</translation>
    </message>
</context>
</TS>
