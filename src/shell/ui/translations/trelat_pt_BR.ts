<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en_US">
<context>
    <name>kolpex::Trelat</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Character</source>
        <translation>&amp;Caractere</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Novo</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Abrir...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Salvar</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Salvar &amp;como...</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Sai&amp;r</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Desfazer</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Recor&amp;tar</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Co&amp;lar</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Fonte...</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;Inglês</translation>
    </message>
    <message>
        <source>&amp;French</source>
        <translation>&amp;Francês</translation>
    </message>
    <message>
        <source>&amp;German</source>
        <translation>A&amp;lemão</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Sobre...</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Criar um arquivo novo</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Abrir um arquivo existente</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Salvar o arquivo atual</translation>
    </message>
    <message>
        <source>Save current file under a new name</source>
        <translation>Salvar o arquivo atual com outro nome</translation>
    </message>
    <message>
        <source>Print current file</source>
        <translation>Imprimir o arquivo atual</translation>
    </message>
    <message>
        <source>Exit this application</source>
        <translation>Fechar o editor</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Desfazer a última ação</translation>
    </message>
    <message>
        <source>Cut selection to clipboard</source>
        <translation>Recortar a seleção para a área de transferência</translation>
    </message>
    <message>
        <source>Copy selection to clipboard</source>
        <translation>Copiar a seleção para a área de transferência</translation>
    </message>
    <message>
        <source>Paste contents of clipboard</source>
        <translation>Colar o conteúdo da área de transferência</translation>
    </message>
    <message>
        <source>Select character font</source>
        <translation>Escolher a fonte dos caracteres</translation>
    </message>
    <message>
        <source>Switch to English</source>
        <translation>Mudar para inglês</translation>
    </message>
    <message>
        <source>Switch to French</source>
        <translation>Mudar para francês</translation>
    </message>
    <message>
        <source>Switch to German</source>
        <translation>Mudar para alemão</translation>
    </message>
    <message>
        <source>&amp;Portuguese</source>
        <translation>&amp;Português</translation>
    </message>
    <message>
        <source>Switch to Portuguese</source>
        <translation>Mudar para português</translation>
    </message>
    <message>
        <source>Show program information</source>
        <translation>Mostrar informações sobre o programa</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrito</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Itálico</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Sublinhado</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>Alinhar à esquerda</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centralizar</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>Alinhar à direita</translation>
    </message>
    <message>
        <source>Bullets</source>
        <translation>Marcadores</translation>
    </message>
    <message>
        <source>Enter bullet mode</source>
        <translation>Inserir ou retirar marcadores</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Nome da fonte</translation>
    </message>
    <message>
        <source>Select font name</source>
        <translation>Escolher o nome da fonte</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Tamanho da fonte</translation>
    </message>
    <message>
        <source>Select font size</source>
        <translation>Escolher o tamanho da fonte</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sem título</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Alterado</translation>
    </message>
    <message>
        <source>Line: %3d   Col: %3d</source>
        <translation>Linha: %3d   Col: %3d</translation>
    </message>
    <message>
        <source>Rich Text Files (*.RTF)</source>
        <translation>Arquivos Rich Text (*.RTF)</translation>
    </message>
    <message>
        <source>Text Files (*.TXT)</source>
        <translation>Arquivos de texto (*.TXT)</translation>
    </message>
    <message>
        <source>OK to overwrite %s</source>
        <translation>Substituir %s?</translation>
    </message>
    <message>
        <source>Save changes to %s?</source>
        <translation>Salvar as alterações em %s?</translation>
    </message>
    <message>
        <source>Cannot write %s</source>
        <translation>Não foi possível gravar %s</translation>
    </message>
    <message>
        <source>Cannot read %s</source>
        <translation>Não foi possível ler %s</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Physical memory available: %1 KB</source>
        <translation>Memória física disponível: %1 KB</translation>
    </message>
    <message>
        <source>Memory in use: %1 %</source>
        <translation>Memória em uso: %1 %</translation>
    </message>
    <message>
        <source>Open as &amp;read-only</source>
        <translation>Abrir somente para &amp;leitura</translation>
    </message>
</context>
</TS>
