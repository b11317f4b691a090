<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TExportacaoTextos</name>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="25"/>
        <source>Exportar dados do grid</source>
        <translation>Exportar datos del grid</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="26"/>
        <source>Excel XLSX (*.xlsx);;Excel XLS (*.xls)</source>
        <translation>Excel XLSX (*.xlsx);;Excel XLS (*.xls)</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="27"/>
        <source>Arquivo já existe. Deseja substituí-lo?</source>
        <translation>El archivo ya existe. ¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="28"/>
        <source>Extensão de arquivo não suportada!</source>
        <translation>¡Extensión de archivo no soportada!</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="29"/>
        <source>Exportação do grid concluída.</source>
        <translation>Exportación del grid concluida.</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="30"/>
        <source>Exportando o grid...</source>
        <translation>Exportando el grid...</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="31"/>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="32"/>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible grabar el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location filename="../src/framework/U_RotinasTela.h" line="33"/>
        <source>o arquivo existente está em uso ou protegido</source>
        <translation>el archivo existente está en uso o protegido</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="69"/>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="74"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="79"/>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="85"/>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="80"/>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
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
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="83"/>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="87"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="84"/>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="88"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="89"/>
        <source>&amp;Modifica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid5.cpp" line="90"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="105"/>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="121"/>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="106"/>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="107"/>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="122"/>
        <source>&amp;Altera</source>
        <translation>&amp;Edita</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="108"/>
        <source>Altera o registro corrente</source>
        <translation>Edita el registro actual</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="109"/>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="123"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="110"/>
        <source>Exclui o registro corrente</source>
        <translation>Borra el registro actual</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="111"/>
        <source>&amp;Localiza</source>
        <translation>En&amp;contra</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="112"/>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="114"/>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="113"/>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Búsqueda</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="115"/>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="124"/>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="116"/>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="117"/>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="125"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="118"/>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de conferencia</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="119"/>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="126"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="120"/>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid5.cpp" line="266"/>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <location filename="../src/common/U_Erro.cpp" line="82"/>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <location filename="../src/common/U_Erro.cpp" line="83"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/common/U_Erro.cpp" line="84"/>
        <source>Copiar informações técnicas</source>
        <translation>Copiar informaciones técnicas</translation>
    </message>
    <message>
        <location filename="../src/common/U_Erro.cpp" line="85"/>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="170"/>
        <source>Data Inválida!</source>
        <translation>¡Fecha inválida!</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="170"/>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Formato válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="175"/>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el criterio de selección!</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="180"/>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="181"/>
        <source>Critério de Seleção</source>
        <translation>Criterio de selección</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="182"/>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="183"/>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="184"/>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="185"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/C_FiltroGlobal2.cpp" line="186"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <location filename="../src/framework/C_Global_Form5.cpp" line="23"/>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="79"/>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="84"/>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="85"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="86"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="87"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="88"/>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de búsqueda:</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="89"/>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="90"/>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para la búsqueda</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="91"/>
        <source>Iniciado por</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="92"/>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para la búsqueda</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="93"/>
        <source>Finalizado por</source>
        <translation>Termina por</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal.cpp" line="94"/>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para la búsqueda</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal2.cpp" line="30"/>
        <location filename="../src/framework/C_PesquisaGlobal2.cpp" line="31"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal2.cpp" line="32"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Encontrar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5.cpp" line="30"/>
        <location filename="../src/framework/C_PesquisaGlobal5.cpp" line="32"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Encontrar</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5.cpp" line="31"/>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5.cpp" line="33"/>
        <source>Localizar</source>
        <translation>Encontrar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="167"/>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Informe una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot; !</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="172"/>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="173"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="174"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="175"/>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="188"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Encontrar</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="176"/>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="177"/>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="178"/>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="179"/>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="180"/>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="181"/>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="182"/>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="183"/>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="184"/>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="185"/>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="186"/>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="187"/>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="189"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/framework/C_PesquisaGlobal5Report.cpp" line="190"/>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="30"/>
        <location filename="../src/framework/C_Form5.cpp" line="32"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="31"/>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TMensagemTextos</name>
    <message>
        <location filename="../src/common/U_Mensagem.h" line="59"/>
        <source>&amp;Sim</source>
        <translation>&amp;Si</translation>
    </message>
    <message>
        <location filename="../src/common/U_Mensagem.h" line="60"/>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location filename="../src/common/U_Mensagem.h" line="61"/>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <location filename="../src/common/U_Mensagem.h" line="62"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/common/U_Mensagem.cpp" line="105"/>
        <source>Advertência</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/common/U_Mensagem.cpp" line="107"/>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../src/common/U_Mensagem.cpp" line="109"/>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <location filename="../src/common/U_Mensagem.cpp" line="111"/>
        <source>Confirmação</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPesquisaDialogo</name>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="169"/>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="170"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="171"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="172"/>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="173"/>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="174"/>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="175"/>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="176"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/framework/U_Pesquisa.cpp" line="177"/>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
</context>
</TS>
