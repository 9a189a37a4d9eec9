<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>kolpex::Trelat</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;Character</source>
        <translation>&amp;Caractère</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Police...</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;Anglais</translation>
    </message>
    <message>
        <source>&amp;French</source>
        <translation>&amp;Français</translation>
    </message>
    <message>
        <source>&amp;German</source>
        <translation>A&amp;llemand</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>À &amp;propos...</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Créer un nouveau fichier</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Ouvrir un fichier existant</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Enregistrer le fichier actuel</translation>
    </message>
    <message>
        <source>Save current file under a new name</source>
        <translation>Enregistrer le fichier actuel sous un nouveau nom</translation>
    </message>
    <message>
        <source>Print current file</source>
        <translation>Imprimer le fichier actuel</translation>
    </message>
    <message>
        <source>Exit this application</source>
        <translation>Quitter l'application</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Annuler la dernière action</translation>
    </message>
    <message>
        <source>Cut selection to clipboard</source>
        <translation>Couper la sélection dans le presse-papiers</translation>
    </message>
    <message>
        <source>Copy selection to clipboard</source>
        <translation>Copier la sélection dans le presse-papiers</translation>
    </message>
    <message>
        <source>Paste contents of clipboard</source>
        <translation>Coller le contenu du presse-papiers</translation>
    </message>
    <message>
        <source>Select character font</source>
        <translation>Choisir la police des caractères</translation>
    </message>
    <message>
        <source>Switch to English</source>
        <translation>Passer à l'anglais</translation>
    </message>
    <message>
        <source>Switch to French</source>
        <translation>Passer au français</translation>
    </message>
    <message>
        <source>Switch to German</source>
        <translation>Passer à l'allemand</translation>
    </message>
    <message>
        <source>&amp;Portuguese</source>
        <translation>&amp;Portugais</translation>
    </message>
    <message>
        <source>Switch to Portuguese</source>
        <translation>Passer au portugais</translation>
    </message>
    <message>
        <source>Show program information</source>
        <translation>Afficher les informations sur le programme</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>Bullets</source>
        <translation>Puces</translation>
    </message>
    <message>
        <source>Enter bullet mode</source>
        <translation>Passer en mode puces</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Nom de police</translation>
    </message>
    <message>
        <source>Select font name</source>
        <translation>Choisir le nom de la police</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Taille de police</translation>
    </message>
    <message>
        <source>Select font size</source>
        <translation>Choisir la taille de la police</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Line: %3d   Col: %3d</source>
        <translation>Ligne : %3d   Col : %3d</translation>
    </message>
    <message>
        <source>Rich Text Files (*.RTF)</source>
        <translation>Fichiers RTF (*.RTF)</translation>
    </message>
    <message>
        <source>Text Files (*.TXT)</source>
        <translation>Fichiers texte (*.TXT)</translation>
    </message>
    <message>
        <source>OK to overwrite %s</source>
        <translation>Remplacer %s ?</translation>
    </message>
    <message>
        <source>Save changes to %s?</source>
        <translation>Enregistrer les modifications de %s ?</translation>
    </message>
    <message>
        <source>Cannot write %s</source>
        <translation>Impossible d'écrire %s</translation>
    </message>
    <message>
        <source>Cannot read %s</source>
        <translation>Impossible de lire %s</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Physical memory available: %1 KB</source>
        <translation>Mémoire physique disponible : %1 Ko</translation>
    </message>
    <message>
        <source>Memory in use: %1 %</source>
        <translation>Mémoire utilisée : %1 %</translation>
    </message>
    <message>
        <source>Open as &amp;read-only</source>
        <translation>Ouvrir en &amp;lecture seule</translation>
    </message>
</context>
</TS>
