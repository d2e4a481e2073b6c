<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>mvx::CDockAreaTitleBar</name>
    <message>
        <source>List All Tabs</source>
        <translation>Lister tous les onglets</translation>
    </message>
    <message>
        <source>Detach Tabs</source>
        <translation>Détacher les onglets</translation>
    </message>
    <message>
        <source>Auto-Hide (Ctrl: All Tabs)</source>
        <translation>Masquer automatiquement (Ctrl&#xa0;: tous les onglets)</translation>
    </message>
    <message>
        <source>Close Tabs</source>
        <translation>Fermer les onglets</translation>
    </message>
    <message>
        <source>Close Active Tab</source>
        <translation>Fermer l&apos;onglet actif</translation>
    </message>
    <message>
        <source>Scroll to Previous Tabs</source>
        <translation>Faire défiler vers les onglets précédents</translation>
    </message>
    <message>
        <source>Scroll to Next Tabs</source>
        <translation>Faire défiler vers les onglets suivants</translation>
    </message>
</context>
<context>
    <name>mvx::CDockManager</name>
    <message>
        <source>Add Dock Widgets</source>
        <translation>Ajouter des panneaux</translation>
    </message>
    <message>
        <source>Restore Layout</source>
        <translation>Restaurer la disposition</translation>
    </message>
    <message>
        <source>Open Perspective %1</source>
        <translation>Ouvrir la perspective %1</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Redimensionner</translation>
    </message>
    <message>
        <source>Show %1</source>
        <translation>Afficher %1</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>Fermer %1</translation>
    </message>
    <message numerus="yes">
        <source>Close %n Panels</source>
        <translation>
            <numerusform>Fermer %n panneau</numerusform>
            <numerusform>Fermer %n panneaux</numerusform>
        </translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>Ouvrir %1</translation>
    </message>
    <message>
        <source>Float %1</source>
        <translation>Détacher %1</translation>
    </message>
    <message>
        <source>Float Tabs</source>
        <translation>Détacher les onglets</translation>
    </message>
    <message>
        <source>Dock %1</source>
        <translation>Ancrer %1</translation>
    </message>
    <message>
        <source>Dock Window</source>
        <translation>Ancrer la fenêtre</translation>
    </message>
    <message>
        <source>Drop %1</source>
        <translation>Déposer %1</translation>
    </message>
    <message>
        <source>Auto-Hide %1</source>
        <translation>Masquer %1 automatiquement</translation>
    </message>
    <message>
        <source>Auto-Hide Tabs</source>
        <translation>Masquer les onglets automatiquement</translation>
    </message>
    <message>
        <source>Move %1</source>
        <translation>Déplacer %1</translation>
    </message>
    <message>
        <source>Set Central %1</source>
        <translation>Faire de %1 la zone centrale</translation>
    </message>
    <message>
        <source>Remove Central Area</source>
        <translation>Retirer la zone centrale</translation>
    </message>
    <message>
        <source>Move Window</source>
        <translation>Déplacer la fenêtre</translation>
    </message>
</context>
<context>
    <name>mvx::CDockWidgetTab</name>
    <message>
        <source>Close Tab</source>
        <translation>Fermer l&apos;onglet</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close Others</source>
        <translation>Fermer les autres</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Détacher</translation>
    </message>
    <message>
        <source>Auto-Hide</source>
        <translation>Masquer automatiquement</translation>
    </message>
</context>
<context>
    <name>mvx::LayoutStateCodec</name>
    <message>
        <source>the layout state is truncated</source>
        <translation>l&apos;état de la disposition est tronqué</translation>
    </message>
    <message>
        <source>the layout state has %1 trailing bytes</source>
        <translation>l&apos;état de la disposition a %1 octets en trop à la fin</translation>
    </message>
    <message>
        <source>a floating window&apos;s geometry %1,%2 %3x%4 is out of range</source>
        <translation>la géométrie %1,%2 %3x%4 d&apos;une fenêtre flottante est hors limites</translation>
    </message>
    <message>
        <source>unknown side bar %1</source>
        <translation>barre latérale %1 inconnue</translation>
    </message>
    <message>
        <source>the side-bar panel size %1 is out of range</source>
        <translation>la taille %1 d&apos;un panneau de barre latérale est hors limites</translation>
    </message>
    <message>
        <source>the splitter tree is nested deeper than %1 levels</source>
        <translation>l&apos;arbre des séparateurs est imbriqué sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>unknown node kind %1</source>
        <translation>type de nœud %1 inconnu</translation>
    </message>
    <message>
        <source>unknown splitter orientation %1</source>
        <translation>orientation de séparateur %1 inconnue</translation>
    </message>
    <message>
        <source>a name is longer than %1 characters</source>
        <translation>un nom dépasse %1 caractères</translation>
    </message>
    <message>
        <source>the %1 flag has the value %2</source>
        <translation>l&apos;indicateur %1 a la valeur %2</translation>
    </message>
    <message>
        <source>the layout state has more than %1 areas, splitters, tabs and floating windows</source>
        <translation>l&apos;état de la disposition compte plus de %1 zones, séparateurs, onglets et fenêtres flottantes</translation>
    </message>
    <message>
        <source>docked tree</source>
        <translation>arbre ancré</translation>
    </message>
    <message>
        <source>floating window %1</source>
        <translation>fenêtre flottante %1</translation>
    </message>
    <message>
        <source>side bars</source>
        <translation>barres latérales</translation>
    </message>
    <message>
        <source>a splitter has no children</source>
        <translation>un séparateur n&apos;a aucun élément</translation>
    </message>
    <message>
        <source>a splitter has %1 sizes for %2 children</source>
        <translation>un séparateur a %1 tailles pour %2 éléments</translation>
    </message>
    <message>
        <source>the splitter size %1 is out of range</source>
        <translation>la taille de séparateur %1 est hors limites</translation>
    </message>
    <message>
        <source>an area has no tabs</source>
        <translation>une zone n&apos;a aucun onglet</translation>
    </message>
    <message>
        <source>the current tab &quot;%1&quot; is not an open tab of its area</source>
        <translation>l&apos;onglet courant «&#xa0;%1&#xa0;» n&apos;est pas un onglet ouvert de sa zone</translation>
    </message>
    <message>
        <source>an area with open tabs has no current tab</source>
        <translation>une zone avec des onglets ouverts n&apos;a pas d&apos;onglet courant</translation>
    </message>
    <message>
        <source>a dock widget has an empty name</source>
        <translation>un panneau a un nom vide</translation>
    </message>
    <message>
        <source>the dock widget &quot;%1&quot; appears twice</source>
        <translation>le panneau «&#xa0;%1&#xa0;» apparaît deux fois</translation>
    </message>
    <message>
        <source>the compressed layout state would inflate to %1 bytes, more than %2</source>
        <translation>l&apos;état compressé de la disposition se décompresserait en %1 octets, soit plus de %2</translation>
    </message>
    <message>
        <source>the compressed layout state has %1 bytes, more than %2</source>
        <translation>l&apos;état compressé de la disposition compte %1 octets, soit plus de %2</translation>
    </message>
    <message>
        <source>the compressed layout state is corrupt</source>
        <translation>l&apos;état compressé de la disposition est corrompu</translation>
    </message>
    <message>
        <source>the layout state is empty</source>
        <translation>l&apos;état de la disposition est vide</translation>
    </message>
    <message>
        <source>the data is not a layout state (wrong marker)</source>
        <translation>les données ne sont pas un état de disposition (marqueur incorrect)</translation>
    </message>
    <message>
        <source>the layout state has version %1, expected %2</source>
        <translation>l&apos;état de la disposition a la version %1, attendue&#xa0;: %2</translation>
    </message>
    <message>
        <source>the compressed flag has the value %1</source>
        <translation>l&apos;indicateur de compression a la valeur %1</translation>
    </message>
    <message>
        <source>central area</source>
        <translation>zone centrale</translation>
    </message>
    <message>
        <source>the central dock widget &quot;%1&quot; is no open tab of the docked tree</source>
        <translation>le panneau central «&#xa0;%1&#xa0;» n&apos;est pas un onglet ouvert de l&apos;arbre ancré</translation>
    </message>
    <message>
        <source>the layout format version %1 is not supported (expected at most %2)</source>
        <translation>la version de format %1 n&apos;est pas prise en charge (au plus %2 attendue)</translation>
    </message>
</context>
<context>
    <name>mvx::internal::AutoHidePanel</name>
    <message>
        <source>Dock</source>
        <translation>Ancrer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>mvx::internal::FloatingTitleBar</name>
    <message>
        <source>Close Window</source>
        <translation>Fermer la fenêtre</translation>
    </message>
    <message>
        <source>Restore Window</source>
        <translation>Restaurer la fenêtre</translation>
    </message>
    <message>
        <source>Maximize Window</source>
        <translation>Agrandir la fenêtre</translation>
    </message>
</context>
</TS>
