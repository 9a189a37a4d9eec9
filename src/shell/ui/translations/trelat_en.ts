<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>kolpex::Trelat</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Character</source>
        <translation>&amp;Character</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Font...</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>&amp;French</source>
        <translation>&amp;French</translation>
    </message>
    <message>
        <source>&amp;German</source>
        <translation>&amp;German</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Create a new file</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Open an existing file</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Save current file</translation>
    </message>
    <message>
        <source>Save current file under a new name</source>
        <translation>Save current file under a new name</translation>
    </message>
    <message>
        <source>Print current file</source>
        <translation>Print current file</translation>
    </message>
    <message>
        <source>Exit this application</source>
        <translation>Exit this application</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Undo the last action</translation>
    </message>
    <message>
        <source>Cut selection to clipboard</source>
        <translation>Cut selection to clipboard</translation>
    </message>
    <message>
        <source>Copy selection to clipboard</source>
        <translation>Copy selection to clipboard</translation>
    </message>
    <message>
        <source>Paste contents of clipboard</source>
        <translation>Paste contents of clipboard</translation>
    </message>
    <message>
        <source>Select character font</source>
        <translation>Select character font</translation>
    </message>
    <message>
        <source>Switch to English</source>
        <translation>Switch to English</translation>
    </message>
    <message>
        <source>Switch to French</source>
        <translation>Switch to French</translation>
    </message>
    <message>
        <source>Switch to German</source>
        <translation>Switch to German</translation>
    </message>
    <message>
        <source>&amp;Portuguese</source>
        <translation>&amp;Portuguese</translation>
    </message>
    <message>
        <source>Switch to Portuguese</source>
        <translation>Switch to Portuguese</translation>
    </message>
    <message>
        <source>Show program information</source>
        <translation>Show program information</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>Align Left</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>Align Right</translation>
    </message>
    <message>
        <source>Bullets</source>
        <translation>Bullets</translation>
    </message>
    <message>
        <source>Enter bullet mode</source>
        <translation>Enter bullet mode</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Font Name</translation>
    </message>
    <message>
        <source>Select font name</source>
        <translation>Select font name</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Font Size</translation>
    </message>
    <message>
        <source>Select font size</source>
        <translation>Select font size</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Line: %3d   Col: %3d</source>
        <translation>Line: %3d   Col: %3d</translation>
    </message>
    <message>
        <source>Rich Text Files (*.RTF)</source>
        <translation>Rich Text Files (*.RTF)</translation>
    </message>
    <message>
        <source>Text Files (*.TXT)</source>
        <translation>Text Files (*.TXT)</translation>
    </message>
    <message>
        <source>OK to overwrite %s</source>
        <translation>OK to overwrite %s</translation>
    </message>
    <message>
        <source>Save changes to %s?</source>
        <translation>Save changes to %s?</translation>
    </message>
    <message>
        <source>Cannot write %s</source>
        <translation>Cannot write %s</translation>
    </message>
    <message>
        <source>Cannot read %s</source>
        <translation>Cannot read %s</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Physical memory available: %1 KB</source>
        <translation>Physical memory available: %1 KB</translation>
    </message>
    <message>
        <source>Memory in use: %1 %</source>
        <translation>Memory in use: %1 %</translation>
    </message>
    <message>
        <source>Open as &amp;read-only</source>
        <translation>Open as &amp;read-only</translation>
    </message>
</context>
</TS>
