<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TExportacaoTextos</name>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="25"/>
        <source>Exportar dados do grid</source>
        <translation>Export grid data</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="26"/>
        <source>Excel XLSX (*.xlsx);;Excel XLS (*.xls)</source>
        <translation>Excel XLSX (*.xlsx);;Excel XLS (*.xls)</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="27"/>
        <source>Arquivo já existe. Deseja substituí-lo?</source>
        <translation>The file already exists. Replace it?</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="28"/>
        <source>Extensão de arquivo não suportada!</source>
        <translation>File extension not supported!</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="29"/>
        <source>Exportação do grid concluída.</source>
        <translation>Grid export finished.</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="30"/>
        <source>Exportando o grid...</source>
        <translation>Exporting the grid...</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="31"/>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="32"/>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="33"/>
        <source>o arquivo existente está em uso ou protegido</source>
        <translation>the existing file is in use or protected</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="69"/>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="74"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="79"/>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="85"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="80"/>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="81"/>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="86"/>
        <source>&amp;Grava</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="82"/>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="83"/>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="87"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="84"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="88"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="89"/>
        <source>&amp;Modifica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="90"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="105"/>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="121"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="106"/>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="107"/>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="122"/>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="108"/>
        <source>Altera o registro corrente</source>
        <translation>Edits the current record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="109"/>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="123"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="110"/>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="111"/>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="112"/>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="114"/>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="113"/>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="115"/>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="124"/>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="116"/>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="117"/>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="125"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="118"/>
        <source>Imprime relatório de conferência</source>
        <translation>Prints a checking report</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="119"/>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="126"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="120"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="266"/>
        <source>Listagem </source>
        <translation>Report </translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <location filename="../src/common/U_Erro.cpp" line="82"/>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../src/common/U_Erro.cpp" line="83"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/common/U_Erro.cpp" line="84"/>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <location filename="../src/common/U_Erro.cpp" line="85"/>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="170"/>
        <source>Data Inválida!</source>
        <translation>Invalid date!</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="170"/>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Valid format : DD/MM/YYYY</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="175"/>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the selection criteria!</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="180"/>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="181"/>
        <source>Critério de Seleção</source>
        <translation>Selection criteria</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="182"/>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="183"/>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="184"/>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="185"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="186"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <location filename="../src/framework/C_Global_Form5.cpp" line="23"/>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="79"/>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="84"/>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="85"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="86"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="87"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="88"/>
        <source>Modo de Pesquisa:</source>
        <translation>Search mode:</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="89"/>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="90"/>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches the contents of the field</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="91"/>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="92"/>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches the start of the field</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="93"/>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="94"/>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches the end of the field</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal2.cpp" line="30"/>
        <location filename="../src/framework/C_PesquisaGlobal2.cpp" line="31"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal2.cpp" line="32"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5.cpp" line="30"/>
        <location filename="../src/framework/C_PesquisaGlobal5.cpp" line="32"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5.cpp" line="31"/>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5.cpp" line="33"/>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="167"/>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the states, &quot;Active&quot; or &quot;Inactive&quot; !</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="172"/>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="173"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="174"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="175"/>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="188"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="176"/>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="177"/>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="178"/>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="179"/>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="180"/>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="181"/>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="182"/>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="183"/>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="184"/>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="185"/>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="186"/>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="187"/>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="189"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="190"/>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="30"/>
        <location filename="../src/framework/C_Form5.cpp" line="32"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="31"/>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TMensagemTextos</name>
    <message>
        <location filename="../src/common/U_Mensagem.h" line="59"/>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location filename="../src/common/U_Mensagem.h" line="60"/>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location filename="../src/common/U_Mensagem.h" line="61"/>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/common/U_Mensagem.h" line="62"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/common/U_Mensagem.cpp" line="105"/>
        <source>Advertência</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../src/common/U_Mensagem.cpp" line="107"/>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../src/common/U_Mensagem.cpp" line="109"/>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../src/common/U_Mensagem.cpp" line="111"/>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>TPesquisaDialogo</name>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="169"/>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="170"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="171"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="172"/>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="173"/>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="174"/>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="175"/>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="176"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="177"/>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
