<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>PesagemSQL</name>
    <message>
        <source>Aguardando Pesagem</source>
        <translation>Awaiting weighing</translation>
    </message>
    <message>
        <source>Liberado para Carregamento</source>
        <translation>Cleared for loading</translation>
    </message>
    <message>
        <source>Em Carregamento</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Carregamento Concluído</source>
        <translation>Loading finished</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source> - Data Entrada: </source>
        <translation> - Entry date: </translation>
    </message>
</context>
<context>
    <name>RegrasPesagem</name>
    <message>
        <source>Outra estação está gravando uma pesagem deste caminhão. Tente novamente.</source>
        <translation>Another workstation is saving a weighing of this truck. Try again.</translation>
    </message>
    <message>
        <source>Operação não Permitida! Já existe uma pesagem aberta para este caminhão!</source>
        <translation>Operation not allowed! There is already an open weighing for this truck!</translation>
    </message>
    <message>
        <source>Não foi localizado nenhum Romaneio ligado a este caminhão! Verifique se foi digitado a placa do caminhão no Romaneio!</source>
        <translation>No load list linked to this truck was found! Check that the truck&apos;s plate was typed on the load list!</translation>
    </message>
    <message>
        <source>Existem pedidos que não foram expedidos! (%1)</source>
        <translation>There are orders that were not shipped! (%1)</translation>
    </message>
    <message>
        <source>É necessário justificar a diferença de peso da tara, por favor verifique!</source>
        <translation>The tare weight difference must be justified, please check!</translation>
    </message>
    <message>
        <source>É necessário informar TODOS os campos de classificação de grãos!</source>
        <translation>ALL grain classification fields must be filled in!</translation>
    </message>
    <message>
        <source>Atenção! A Pesagem não pode ser alterada, romaneio %1 já foi faturado.</source>
        <translation>Attention! The weighing cannot be changed, load list %1 has already been invoiced.</translation>
    </message>
    <message>
        <source>Operação não permitida! O Peso líquido não pode ser menor que zero! Verifique!</source>
        <translation>Operation not allowed! The net weight cannot be less than zero! Check!</translation>
    </message>
    <message>
        <source>Atenção! A placa não foi informada corretamente! Por favor verifique</source>
        <translation>Attention! The plate was not entered correctly! Please check</translation>
    </message>
    <message>
        <source>Atenção! Obrigatório informar a Entrada do Veículo no Balanção!</source>
        <translation>Attention! The vehicle&apos;s gate entry must be given at the truck scale!</translation>
    </message>
    <message>
        <source>Controle de Veículo não cadastrado no Sistema!</source>
        <translation>Vehicle control not registered in the system!</translation>
    </message>
    <message>
        <source>Email do Remetente não configurado para envio das Divergências de Taras, verifique as configurações no &quot;Notify&quot;!</source>
        <translation>Sender e-mail not set up for sending tare divergences, check the settings in &quot;Notify&quot;!</translation>
    </message>
    <message>
        <source>Erro no Envio de Email!</source>
        <translation>Error sending the e-mail!</translation>
    </message>
    <message>
        <source>Confirma o cancelamento da Pesagem %1?</source>
        <translation>Confirm the cancellation of weighing %1?</translation>
    </message>
    <message>
        <source>Não foi possível cancelar a Pesagem porque ela já está vinculada ao Romaneio %1!</source>
        <translation>The weighing could not be cancelled because it is already linked to load list %1!</translation>
    </message>
    <message>
        <source>Não foi possível cancelar a Pesagem porque ela já está vinculada a Recepção de Produtos %1!</source>
        <translation>The weighing could not be cancelled because it is already linked to product reception %1!</translation>
    </message>
    <message>
        <source>Não foi possível cancelar a Pesagem porque ela já está vinculada a Nota de Saída %1, de %2!</source>
        <translation>The weighing could not be cancelled because it is already linked to outgoing invoice %1, of %2!</translation>
    </message>
</context>
<context>
    <name>TArquivoTextos</name>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>não é um arquivo comum (dispositivo, pipe ou pasta)</source>
        <translation>it is not a regular file (device, pipe or folder)</translation>
    </message>
    <message>
        <source>nenhum nome de arquivo informado</source>
        <translation>no file name was given</translation>
    </message>
    <message>
        <source>é um link simbólico de outro usuário numa pasta compartilhada e não é seguido</source>
        <translation>is another user&apos;s symbolic link in a shared folder and is not followed</translation>
    </message>
</context>
<context>
    <name>TAvisoReconexao</name>
    <message>
        <source>Reconectando ao banco de dados...</source>
        <translation>Reconnecting to the database...</translation>
    </message>
</context>
<context>
    <name>TBibliotecaAdiada</name>
    <message>
        <source>A biblioteca %1 não pôde ser carregada: %2</source>
        <translation>The library %1 could not be loaded: %2</translation>
    </message>
    <message>
        <source>A biblioteca %1 não tem a função %2.</source>
        <translation>The library %1 has no function %2.</translation>
    </message>
</context>
<context>
    <name>TCF_Balanca</name>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Cabeçalho</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Pendentes</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Fechadas</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Imprimir &amp;Ticket</source>
        <translation>Print &amp;ticket</translation>
    </message>
    <message>
        <source>Imprimir Ticket da Pesagem</source>
        <translation>Print weighing ticket</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Mostra nesta aba só as pesagens da placa digitada</source>
        <translation>Shows on this tab only the weighings of the plate typed</translation>
    </message>
</context>
<context>
    <name>TCF_BalancaDetalhe</name>
    <message>
        <source>Detalhes da Balança</source>
        <translation>Scale details</translation>
    </message>
    <message>
        <source>&amp;Configurar</source>
        <translation>&amp;Configure</translation>
    </message>
    <message>
        <source>Liberar Divergência</source>
        <translation>Release divergence</translation>
    </message>
    <message>
        <source>Liberar divergências dos itens da pesagem</source>
        <translation>Release divergences of the weighing items</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross weight</translation>
    </message>
    <message>
        <source>Peso &amp;Bruto</source>
        <translation>Gross &amp;weight</translation>
    </message>
    <message>
        <source>Ler o peso bruto</source>
        <translation>Read the gross weight</translation>
    </message>
    <message>
        <source>         &amp;Tara</source>
        <translation>         &amp;Tare</translation>
    </message>
    <message>
        <source>Ler a tara</source>
        <translation>Read the tare</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Conferência</source>
        <translation>Check weighing</translation>
    </message>
    <message>
        <source>&amp;Peso Bruto</source>
        <translation>&amp;Gross weight</translation>
    </message>
    <message>
        <source>         T&amp;ara</source>
        <translation>         T&amp;are</translation>
    </message>
    <message>
        <source>Pesagens Controle Saída/Entrada</source>
        <translation>Exit/entry control weighings</translation>
    </message>
    <message>
        <source>Inclui Item da Pesagem</source>
        <translation>Add weighing item</translation>
    </message>
    <message>
        <source>Altera Item da Pesagem</source>
        <translation>Edit weighing item</translation>
    </message>
    <message>
        <source>UF/ Placa</source>
        <translation>State/ Plate</translation>
    </message>
    <message>
        <source>Entrada Veículo</source>
        <translation>Vehicle entry</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>Peso líquido</source>
        <translation>Net weight</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Peso Carregado
(Romaneio)</source>
        <translation>Loaded weight
(Load list)</translation>
    </message>
    <message>
        <source>Tara
Veículo</source>
        <translation>Vehicle
tare</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Justificativa Tara</source>
        <translation>Tare justification</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Marca Caminhão</source>
        <translation>Truck make</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>C.I.</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Número container</source>
        <translation>Container number</translation>
    </message>
    <message>
        <source>UF / Placa Container</source>
        <translation>State / Container plate</translation>
    </message>
    <message>
        <source>Umidade</source>
        <translation>Moisture</translation>
    </message>
    <message>
        <source>Impureza</source>
        <translation>Impurity</translation>
    </message>
    <message>
        <source>ARD e AVAR</source>
        <translation>Heat-damaged and damaged</translation>
    </message>
    <message>
        <source>Esverdeado</source>
        <translation>Greenish</translation>
    </message>
    <message>
        <source>Doc. de Controle</source>
        <translation>Control doc.</translation>
    </message>
    <message>
        <source>Pesagem Saída</source>
        <translation>Exit weighing</translation>
    </message>
    <message>
        <source>Pesagem Entrada</source>
        <translation>Entry weighing</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justification</translation>
    </message>
    <message>
        <source>Diferença</source>
        <comment>first line of the heading &apos;Diferença Carga&apos; (load difference)</comment>
        <translation>Load</translation>
    </message>
    <message>
        <source>Carga</source>
        <comment>second line of the heading &apos;Diferença Carga&apos; (load difference)</comment>
        <translation>difference</translation>
    </message>
</context>
<context>
    <name>TCF_BalancaRelatorio</name>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>TERVILLA - Sistemas Corporativos</source>
        <translation>TERVILLA - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Nº Pesagem</source>
        <translation>Weighing No.</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Horário</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
</context>
<context>
    <name>TCF_Login</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Enter the user name and password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TDataModule_Library</name>
    <message>
        <source>O arquivo de configuração %1 (BALANCAO_SETTINGS) não pôde ser lido: %2</source>
        <translation>The settings file %1 (BALANCAO_SETTINGS) could not be read: %2</translation>
    </message>
    <message>
        <source>O arquivo de configuração %1 não pôde ser lido: %2</source>
        <translation>The settings file %1 could not be read: %2</translation>
    </message>
    <message>
        <source>O arquivo da senha do papel KAVRO_USER, %1, não pôde ser lido: %2</source>
        <translation>The password file of the KAVRO_USER role, %1, could not be read: %2</translation>
    </message>
    <message>
        <source>A senha do papel KAVRO_USER não está configurada (procurada em: %1).</source>
        <translation>The password of the KAVRO_USER role is not configured (looked for in: %1).</translation>
    </message>
    <message>
        <source>Senha inválida para o papel KAVRO_USER</source>
        <translation>Invalid password for the KAVRO_USER role</translation>
    </message>
</context>
<context>
    <name>TDatabase</name>
    <message>
        <source>O texto &quot;%1&quot; contém um caractere nulo (\0) e não pode ser gravado. Corrija o texto e grave novamente.</source>
        <translation>The text &quot;%1&quot; contains a null character (\0) and cannot be saved. Correct the text and save again.</translation>
    </message>
    <message>
        <source>O texto &quot;%1&quot; contém um caractere inválido (metade de um par UTF-16) e não pode ser gravado. Corrija o texto e grave novamente.</source>
        <translation>The text &quot;%1&quot; contains an invalid character (half of a UTF-16 pair) and cannot be saved. Correct the text and save again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida e não pôde ser restabelecida. Verifique a rede e o servidor e tente novamente.</source>
        <translation>The connection to the database was lost and could not be re-established. Check the network and the server and try again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida e foi restabelecida. A última operação não foi concluída: confira os dados e tente novamente.</source>
        <translation>The connection to the database was lost and has been re-established. The last operation was not completed: check the data and try again.</translation>
    </message>
    <message>
        <source>Banco de dados &apos;%1&apos; não encontrado</source>
        <translation>Database &apos;%1&apos; not found</translation>
    </message>
    <message>
        <source>Banco de dados &apos;%1&apos; não está conectado</source>
        <translation>Database &apos;%1&apos; is not connected</translation>
    </message>
    <message>
        <source>Transação já está ativa</source>
        <translation>A transaction is already active</translation>
    </message>
    <message>
        <source>Não foi possível abrir uma conexão autônoma</source>
        <translation>An autonomous connection could not be opened</translation>
    </message>
    <message>
        <source>Senha inválida para o papel %1</source>
        <translation>Invalid password for the role %1</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados não aceitou a codificação UTF-8.</source>
        <translation>The database connection did not accept the UTF-8 encoding.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados está sendo restabelecida. Aguarde e tente novamente.</source>
        <translation>The connection to the database is being re-established. Wait and try again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida durante a gravação e foi restabelecida. A gravação foi concluída.</source>
        <translation>The connection to the database was lost while saving and has been re-established. The save was completed.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida durante a gravação e foi restabelecida. Os dados não foram gravados: confira-os e tente novamente.</source>
        <translation>The connection to the database was lost while saving and has been re-established. The data was not saved: check it and try again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida durante a gravação e não se sabe se os dados foram gravados. Confira-os antes de tentar novamente.</source>
        <translation>The connection to the database was lost while saving and it is not known whether the data was saved. Check it before trying again.</translation>
    </message>
</context>
<context>
    <name>TExportacaoTextos</name>
    <message>
        <source>Exportar dados do grid</source>
        <translation>Export grid data</translation>
    </message>
    <message>
        <source>Excel XLSX (*.xlsx);;Excel XLS (*.xls)</source>
        <translation>Excel XLSX (*.xlsx);;Excel XLS (*.xls)</translation>
    </message>
    <message>
        <source>Arquivo já existe. Deseja substituí-lo?</source>
        <translation>The file already exists. Replace it?</translation>
    </message>
    <message>
        <source>Extensão de arquivo não suportada!</source>
        <translation>File extension not supported!</translation>
    </message>
    <message>
        <source>Exportação do grid concluída.</source>
        <translation>Grid export finished.</translation>
    </message>
    <message>
        <source>Exportando o grid...</source>
        <translation>Exporting the grid...</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>O componente não é um grid exportável</source>
        <translation>The component is not a grid that can be exported</translation>
    </message>
    <message>
        <source>Não foi possível criar a planilha</source>
        <translation>Cannot create the spreadsheet</translation>
    </message>
    <message>
        <source>Não foi possível gravar a planilha: %1</source>
        <translation>Cannot write the spreadsheet: %1</translation>
    </message>
    <message>
        <source>Erro ao gravar a planilha: %1</source>
        <translation>Error writing the spreadsheet: %1</translation>
    </message>
    <message>
        <source>O grid tem linhas demais para o formato XLSX (máximo %1).</source>
        <translation>The grid has too many rows for the XLSX format (at most %1).</translation>
    </message>
    <message>
        <source>Não foi possível gravar a planilha</source>
        <translation>Cannot write the spreadsheet</translation>
    </message>
    <message>
        <source>O grid tem linhas demais para o formato XLS (máximo %1).</source>
        <translation>The grid has too many rows for the XLS format (at most %1).</translation>
    </message>
    <message>
        <source>O grid tem colunas demais para o formato XLS (máximo %1).</source>
        <translation>The grid has too many columns for the XLS format (at most %1).</translation>
    </message>
    <message>
        <source>Exportação do grid concluída. Textos cortados no limite de 32.767 caracteres de uma célula: %1.</source>
        <translation>Grid export finished. Texts cut at the 32,767-character limit of a cell: %1.</translation>
    </message>
</context>
<context>
    <name>TF_Balanca</name>
    <message>
        <source>Canceladas</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Liberar Divergência</source>
        <translation>Release divergence</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Criação</source>
        <translation>Creation</translation>
    </message>
    <message>
        <source>Ultima Alteração</source>
        <translation>Last modification</translation>
    </message>
    <message>
        <source>Última Alteração</source>
        <translation>Last modification</translation>
    </message>
    <message>
        <source>Alteração</source>
        <translation>Modification</translation>
    </message>
    <message>
        <source>Cancelamento</source>
        <translation>Cancellation</translation>
    </message>
    <message>
        <source>Nº Pesagem</source>
        <translation>Weighing no.</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Peso Bruto (Kg)</source>
        <translation>Gross weight (kg)</translation>
    </message>
    <message>
        <source>Horário Peso</source>
        <translation>Weighing time</translation>
    </message>
    <message>
        <source>Tara (Kg)</source>
        <translation>Tare (kg)</translation>
    </message>
    <message>
        <source>Horário</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Líquido (Kg)</source>
        <translation>Net (kg)</translation>
    </message>
    <message>
        <source>Saída Pendente</source>
        <translation>Pending exit</translation>
    </message>
    <message>
        <source>Status Veículo</source>
        <translation>Vehicle status</translation>
    </message>
    <message>
        <source>Peso Carregado</source>
        <translation>Loaded weight</translation>
    </message>
    <message>
        <source>Diferença Carga</source>
        <translation>Load difference</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Salvar ticket como texto...</source>
        <translation>Save ticket as text...</translation>
    </message>
    <message>
        <source>Salvar ticket como texto</source>
        <translation>Save ticket as text</translation>
    </message>
    <message>
        <source>Arquivo texto (*.txt)</source>
        <translation>Text file (*.txt)</translation>
    </message>
    <message>
        <source>Usuário %1 sem permissão na categoria selecionada para realizar a operação!</source>
        <translation>User %1 has no permission in the selected category to perform the operation!</translation>
    </message>
    <message>
        <source>É necessário selecionar a Categoria !</source>
        <translation>A category must be selected!</translation>
    </message>
    <message>
        <source>Usuário sem permissão para Liberar Divergência de Peso!</source>
        <translation>User has no permission to release weight divergences!</translation>
    </message>
    <message>
        <source>Ticket da pesagem %1</source>
        <translation>Ticket of weighing %1</translation>
    </message>
    <message>
        <source>Versão %1 · sha256 %2</source>
        <translation>Version %1 · sha256 %2</translation>
    </message>
    <message>
        <source>Diferença de peso maior que o limite permitido</source>
        <translation>Weight difference above the allowed limit</translation>
    </message>
</context>
<context>
    <name>TF_BalancaDetalhe</name>
    <message>
        <source>Arquivo %1 não encontrado! Verifique se o nome do arquivo está correto nas Configurações do Sistema! </source>
        <translation>File %1 not found! Check that the file name is right in the System Settings! </translation>
    </message>
    <message>
        <source>Nenhum peso foi lido do arquivo %1: o conteúdo não é um peso. O peso anterior foi mantido.</source>
        <translation>No weight was read from the file %1: its content is not a weight. The previous weight was kept.</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, usuário sem permissão de estorno na Categoria de Pesagem </source>
        <translation>Warning! Operation not allowed, the user may not reverse weights in the weighing category </translation>
    </message>
    <message>
        <source>Atenção! A Pesagem não pode ser alterada, romaneio %1 já foi faturado.</source>
        <translation>Warning! The weighing cannot be changed, load list %1 has already been invoiced.</translation>
    </message>
    <message>
        <source>Atenção! Antes de estornar o Peso Bruto é necessário estornar a Tara</source>
        <translation>Warning! Reverse the tare before reversing the gross weight</translation>
    </message>
    <message>
        <source>Atenção! Antes de estornar a Tara é necessário estornar o Peso Bruto</source>
        <translation>Warning! Reverse the gross weight before reversing the tare</translation>
    </message>
    <message>
        <source>Estornar Peso Bruto</source>
        <translation>Reverse gross weight</translation>
    </message>
    <message>
        <source>Estornar Tara</source>
        <translation>Reverse tare</translation>
    </message>
    <message>
        <source>Ler o peso bruto</source>
        <translation>Read the gross weight</translation>
    </message>
    <message>
        <source>Ler a tara</source>
        <translation>Read the tare</translation>
    </message>
    <message>
        <source>A tara pesada está menor do que a permitida(%1), deve-se justificar!</source>
        <translation>The weighed tare is below the allowed one(%1), it must be justified!</translation>
    </message>
    <message>
        <source>A tara pesada está maior do que a permitida(%1), deve-se justificar!</source>
        <translation>The weighed tare is above the allowed one(%1), it must be justified!</translation>
    </message>
    <message>
        <source>Não é possível conferir o Peso Bruto, pois o mesmo ainda não foi capturado! Verifique! </source>
        <translation>The gross weight cannot be checked because it has not been captured yet! Please check! </translation>
    </message>
    <message>
        <source>Não é possível conferir a Tara pois o Peso Bruto já foi capturado! Verifique! </source>
        <translation>The tare cannot be checked because the gross weight has already been captured! Please check! </translation>
    </message>
    <message>
        <source>Não é possível conferir a Tara pois a mesma ainda não foi capturada! Verifique! </source>
        <translation>The tare cannot be checked because it has not been captured yet! Please check! </translation>
    </message>
    <message>
        <source>Veículo encontra-se Inativo no sistema. Verifique!</source>
        <translation>The vehicle is inactive in the system. Please check!</translation>
    </message>
    <message>
        <source>Informe a placa!</source>
        <translation>Enter the plate!</translation>
    </message>
    <message>
        <source>Controle de Veículo não cadastrado no Sistema!</source>
        <translation>Vehicle gate entry not registered in the system!</translation>
    </message>
    <message>
        <source>É Necessário informar a tara!</source>
        <translation>The tare must be entered!</translation>
    </message>
    <message>
        <source>Atenção! Possui um registro de saída sem o peso de Entrada!</source>
        <translation>Attention! There is an exit record without its entry weight!</translation>
    </message>
    <message>
        <source>Atenção! É necessário justificar o ultimo registro divergente!</source>
        <translation>Attention! The last divergent record must be justified!</translation>
    </message>
    <message>
        <source>Usuário sem permissão para Liberar Divergência de Peso!</source>
        <translation>User not allowed to release weight divergences!</translation>
    </message>
    <message>
        <source>Atenção! Para Justificar a Pesagem é Necessário informar o Peso Saída e o Peso Entrada!</source>
        <translation>Attention! To justify the weighing, the exit weight and the entry weight must be entered!</translation>
    </message>
    <message>
        <source>Atenção! Não possui divergência de pesos para justificar!</source>
        <translation>Attention! There is no weight divergence to justify!</translation>
    </message>
    <message>
        <source>Atenção! Registro já Justificado!</source>
        <translation>Attention! Record already justified!</translation>
    </message>
    <message>
        <source>Atenção! O peso de Saída não pode ser menor que a Tara</source>
        <translation>Attention! The exit weight cannot be less than the tare</translation>
    </message>
    <message>
        <source>Atenção! É Necessário informar a Data Entrada!</source>
        <translation>Attention! The entry date must be entered!</translation>
    </message>
    <message>
        <source>Atenção! É Necessário informar a Data Saída!</source>
        <translation>Attention! The exit date must be entered!</translation>
    </message>
    <message>
        <source>Pesagem %1</source>
        <translation>Weighing %1</translation>
    </message>
</context>
<context>
    <name>TF_BalancaDetalheItem</name>
    <message>
        <source>Pesagem Controle Saída/Entrada</source>
        <translation>Exit/Entry Control Weighing</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross weight</translation>
    </message>
    <message>
        <source>Pesagem Saída</source>
        <translation>Exit weighing</translation>
    </message>
    <message>
        <source>Pesagem Entrada</source>
        <translation>Entry weighing</translation>
    </message>
    <message>
        <source>Peso &amp;Bruto</source>
        <translation>Gross &amp;weight</translation>
    </message>
    <message>
        <source>Ler o peso bruto</source>
        <translation>Read the gross weight</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>UF/ Placa</source>
        <translation>State/ Plate</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justification</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Pesagem %1, item %2</source>
        <translation>Weighing %1, item %2</translation>
    </message>
</context>
<context>
    <name>TF_BalancaDetalheItemJustificativa</name>
    <message>
        <source>Justificativa Divergência</source>
        <translation>Divergence Justification</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma e Fecha</source>
        <translation>Confirm and close</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justification</translation>
    </message>
    <message>
        <source>É necessário informar uma justificativa maior que quinze caracteres!</source>
        <translation>A justification longer than fifteen characters is required!</translation>
    </message>
</context>
<context>
    <name>TF_BalancaDetalheLocalEmbarque</name>
    <message>
        <source>Detalhes da Balança</source>
        <translation>Scale details</translation>
    </message>
    <message>
        <source>&amp;Reabrir Pesagem</source>
        <translation>&amp;Reopen weighing</translation>
    </message>
    <message>
        <source>&amp;Fechar Pesagem</source>
        <translation>&amp;Close weighing</translation>
    </message>
    <message>
        <source>&amp;Liberar Divergência</source>
        <translation>&amp;Release divergence</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Local Carregamento</source>
        <translation>Loading place</translation>
    </message>
    <message>
        <source>            &amp;Tara</source>
        <translation>            &amp;Tare</translation>
    </message>
    <message>
        <source>Bruto &amp;Parcial</source>
        <translation>&amp;Partial gross</translation>
    </message>
    <message>
        <source>   &amp;Bruto Final</source>
        <translation>   Final &amp;gross</translation>
    </message>
    <message>
        <source>1ª Pesagem</source>
        <translation>1st weighing</translation>
    </message>
    <message>
        <source>2ª Pesagem</source>
        <translation>2nd weighing</translation>
    </message>
    <message>
        <source>Primeiro deve-se registrar a pesagem da &quot;Tara&quot;.</source>
        <translation>The &quot;Tare&quot; must be weighed first.</translation>
    </message>
    <message>
        <source>Informe o Local de Carregamento da &quot;2ª Pesagem&quot;.</source>
        <translation>Enter the loading place of the &quot;2nd weighing&quot;.</translation>
    </message>
    <message>
        <source>Informe o Local de Carregamento da &quot;1ª Pesagem&quot;.</source>
        <translation>Enter the loading place of the &quot;1st weighing&quot;.</translation>
    </message>
    <message>
        <source>A &quot;1ª Pesagem&quot; e a &quot;2ª Pesagem&quot; não podem ter o mesmo &quot;Local de carregamento&quot;.</source>
        <translation>The &quot;1st weighing&quot; and the &quot;2nd weighing&quot; cannot have the same &quot;Loading place&quot;.</translation>
    </message>
    <message>
        <source>Estornar Peso Bruto Final</source>
        <translation>Reverse final gross weight</translation>
    </message>
    <message>
        <source>Ler o Peso Bruto Final</source>
        <translation>Read the final gross weight</translation>
    </message>
    <message>
        <source>Estornar Peso Bruto Parcial</source>
        <translation>Reverse partial gross weight</translation>
    </message>
    <message>
        <source>Ler o Peso Bruto Parcial</source>
        <translation>Read the partial gross weight</translation>
    </message>
    <message>
        <source>Estornar Tara</source>
        <translation>Reverse tare</translation>
    </message>
    <message>
        <source>Ler a tara</source>
        <translation>Read the tare</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, usuário sem permissão de estorno na Categoria de Pesagem %1-%2</source>
        <translation>Attention! Operation not allowed, user without reversal permission in weighing category %1-%2</translation>
    </message>
    <message>
        <source>Atenção! A Pesagem não pode ser alterada, romaneio %1 já foi faturado.</source>
        <translation>Warning! The weighing cannot be changed, load list %1 has already been invoiced.</translation>
    </message>
    <message>
        <source>Atenção! Antes de estornar o Peso Bruto Final é necessário estornar a Tara</source>
        <translation>Attention! The tare must be reversed before the final gross weight</translation>
    </message>
    <message>
        <source>Atenção! Antes de estornar o Peso Bruto Parcial é necessário estornar a Tara</source>
        <translation>Attention! The tare must be reversed before the partial gross weight</translation>
    </message>
    <message>
        <source>Atenção! Antes de estornar a Tara é necessário estornar o Peso Bruto Parcial</source>
        <translation>Attention! The partial gross weight must be reversed before the tare</translation>
    </message>
    <message>
        <source>Atenção! Antes de estornar a Tara é necessário estornar o Peso Bruto Final</source>
        <translation>Attention! The final gross weight must be reversed before the tare</translation>
    </message>
</context>
<context>
    <name>TF_BalancaRelatorio</name>
    <message>
        <source>Empresa: </source>
        <translation>Company: </translation>
    </message>
    <message>
        <source>Data: </source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>Categoria: </source>
        <translation>Category: </translation>
    </message>
    <message>
        <source>Situação: </source>
        <translation>Status: </translation>
    </message>
    <message>
        <source>( X ) Pendentes</source>
        <translation>( X ) Pending</translation>
    </message>
    <message>
        <source>(   ) Pendentes</source>
        <translation>(   ) Pending</translation>
    </message>
    <message>
        <source>        ( X ) Fechadas</source>
        <translation>        ( X ) Closed</translation>
    </message>
    <message>
        <source>        (   ) Fechadas</source>
        <translation>        (   ) Closed</translation>
    </message>
    <message>
        <source>Categoria %1 não cadastrada.</source>
        <translation>Category %1 is not registered.</translation>
    </message>
    <message>
        <source>A lista de pesagens não foi aberta.</source>
        <translation>The weighing list was not opened.</translation>
    </message>
    <message>
        <source>Pesagens: %1</source>
        <translation>Weighings: %1</translation>
    </message>
    <message>
        <source>Usuário sem permissão na empresa %1.</source>
        <translation>User without permission for company %1.</translation>
    </message>
    <message>
        <source>Listagem de pesagens</source>
        <translation>Weighing listing</translation>
    </message>
</context>
<context>
    <name>TF_ConfiguracaoPortaSerial</name>
    <message>
        <source>Configuração da porta serial</source>
        <translation>Serial port settings</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Porta:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Velocidade (bits/s):</source>
        <translation>Speed (bits/s):</translation>
    </message>
    <message>
        <source>Bits de dados:</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>Bits de parada:</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>Paridade:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>Controle de fluxo:</source>
        <translation>Flow control:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Data changed. Save the record?</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Usuário sem permissão para excluir registros!</source>
        <translation>User not allowed to delete records!</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida durante a gravação e não se sabe se os dados foram gravados. Confira-os antes de tentar novamente.</source>
        <translation>The connection to the database was lost while saving and it is not known whether the data was saved. Check it before trying again.</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Edits the current record</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Reload</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Prints a checking report</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Report </translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <comment>reloads the rows</comment>
        <translation>Reloads the records</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Liberação de divergência sem o login de um supervisor.</source>
        <translation>Divergence release without a supervisor&apos;s login.</translation>
    </message>
    <message>
        <source>Papel KAVRO_USER não habilitado nesta conexão.</source>
        <translation>Role KAVRO_USER not enabled on this connection.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para incluir registros.</source>
        <translation>User not allowed to add records.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para alterar registros.</source>
        <translation>User not allowed to change records.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para excluir registros.</source>
        <translation>User not allowed to delete records.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para estornar o peso na categoria da pesagem.</source>
        <translation>User not allowed to reverse the weight in the weighing&apos;s category.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para digitar o peso na categoria da pesagem: o peso não foi capturado da balança.</source>
        <translation>User not allowed to type the weight in the weighing&apos;s category: the weight was not captured from the scale.</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Data Inválida!</source>
        <translation>Invalid date!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Valid format : DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the selection criteria!</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection criteria</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_LoginOrdemCompra</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>Password and user do not match!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemJustificativaDivergenciaCarregamento</name>
    <message>
        <source>Justificativa Diferença de Peso</source>
        <translation>Weight difference justification</translation>
    </message>
    <message>
        <source>&amp;Gravar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gravar Justificativa</source>
        <translation>Save justification</translation>
    </message>
    <message>
        <source>Justifique a diferença para continuar!</source>
        <translation>Justify the difference to continue!</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justification</translation>
    </message>
    <message>
        <source>Pesagem Anterior</source>
        <translation>Previous weighing</translation>
    </message>
    <message>
        <source>Pesagem Caminhão</source>
        <translation>Truck weighing</translation>
    </message>
    <message>
        <source>Pesagem Atual</source>
        <translation>Current weighing</translation>
    </message>
    <message>
        <source>Peso Carregamento</source>
        <translation>Load weight</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Limite Maior</source>
        <translation>Upper limit</translation>
    </message>
    <message>
        <source>Limite Menor</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>A justificativa deverá conter pelo menos 10 (Dez) caracteres!</source>
        <translation>The justification must contain at least 10 (ten) characters!</translation>
    </message>
    <message>
        <source>Operação Cancelada! Erro ao gravar justificativa. 
</source>
        <translation>Operation cancelled! Error saving the justification. 
</translation>
    </message>
    <message>
        <source>Os romaneios desta pesagem foram alterados por outro usuário depois que a diferença foi exibida. A liberação não foi gravada: consulte a pesagem e libere novamente.</source>
        <translation>The load lists of this weighing were changed by another user after the difference was shown. The release was not saved: look at the weighing again and release it again.</translation>
    </message>
    <message>
        <source>A justificativa foi registrada, mas o e-mail de aviso não foi enviado.</source>
        <translation>The justification was recorded, but the notice e-mail was not sent.</translation>
    </message>
    <message>
        <source>A liberação foi gravada, mas o e-mail de aviso não foi enviado.</source>
        <translation>The release was saved, but the notice e-mail was not sent.</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
    <message>
        <source>Pesquisa </source>
        <translation type="vanished">Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="vanished">&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="vanished">&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches the contents of the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches the start of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches the end of the field</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the states, &quot;Active&quot; or &quot;Inactive&quot; !</translation>
    </message>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Nenhuma impressora instalada.</source>
        <translation>No printer installed.</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>&amp;PDF</source>
        <translation>&amp;PDF</translation>
    </message>
    <message>
        <source>Salvar como PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Arquivo PDF (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Total:,0</source>
        <translation>Total:,0</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <source> KAVRO - Sistemas Corporativos</source>
        <translation> KAVRO - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>Could not start printing.</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Report title</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TField</name>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; is not a valid number</translation>
    </message>
    <message>
        <source>Campo &apos;%1&apos; não é numérico</source>
        <translation>Field &apos;%1&apos; is not numeric</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; is not a valid whole number</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
</context>
<context>
    <name>TGridTableView</name>
    <message>
        <source>&lt;Sem dados para exibir&gt;</source>
        <translation>&lt;No data to display&gt;</translation>
    </message>
</context>
<context>
    <name>THost</name>
    <message>
        <source>O arquivo de configuração %1 (BALANCAO_SETTINGS) não pôde ser lido: %2</source>
        <translation>The settings file %1 (BALANCAO_SETTINGS) could not be read: %2</translation>
    </message>
    <message>
        <source>Nenhum banco de dados informado: use --url ou BALANCAO_DB_URL.</source>
        <translation>No database given: use --url or BALANCAO_DB_URL.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao banco de dados: %1</source>
        <translation>Cannot connect to the database: %1</translation>
    </message>
    <message>
        <source>Não foi possível gravar os parâmetros da sessão: %1</source>
        <translation>Cannot write the session parameters: %1</translation>
    </message>
    <message>
        <source>Não foi possível verificar o ticket: %1</source>
        <translation>Cannot check the ticket: %1</translation>
    </message>
    <message>
        <source>Não foi possível verificar a cadeia de pesos: %1</source>
        <translation>Cannot check the weight chain: %1</translation>
    </message>
</context>
<context>
    <name>TImpressaoFilaTextos</name>
    <message>
        <source>A impressora %1 não aceitou o trabalho: %2</source>
        <translation>The printer %1 did not accept the job: %2</translation>
    </message>
    <message>
        <source>Nenhuma impressora informada.</source>
        <translation>No printer given.</translation>
    </message>
    <message>
        <source>A impressora %1 não existe no serviço de impressão.</source>
        <translation>The printer %1 does not exist in the print service.</translation>
    </message>
    <message>
        <source>O serviço de impressão não respondeu: %1</source>
        <translation type="vanished">The print service did not answer: %1</translation>
    </message>
    <message>
        <source>A impressora %1 está desativada.</source>
        <translation>The printer %1 is disabled.</translation>
    </message>
    <message>
        <source>A impressora %1 não está aceitando trabalhos.</source>
        <translation>The printer %1 is not accepting jobs.</translation>
    </message>
    <message>
        <source>Não foi possível preparar a impressão.</source>
        <translation>The printing could not be prepared.</translation>
    </message>
    <message>
        <source>O serviço de impressão não imprimiu o trabalho %1 da impressora %2: ele foi cancelado ou abortado.</source>
        <translation>The print service did not print job %1 of printer %2: it was cancelled or aborted.</translation>
    </message>
    <message>
        <source>O serviço de impressão (%1) não pôde ser alcançado: %2</source>
        <translation>The print service (%1) cannot be reached: %2</translation>
    </message>
</context>
<context>
    <name>TLeituraBalanca</name>
    <message>
        <source>Sem balança configurada</source>
        <translation>No scale configured</translation>
    </message>
    <message>
        <source>Balança desconectada</source>
        <translation>Scale disconnected</translation>
    </message>
    <message>
        <source>Sem leitura da balança</source>
        <translation>No reading from the scale</translation>
    </message>
    <message>
        <source>Peso em movimento</source>
        <translation>Weight in motion</translation>
    </message>
    <message>
        <source>Peso estável</source>
        <translation>Stable weight</translation>
    </message>
    <message>
        <source>Peso não capturado: o peso estável da balança é 0.</source>
        <translation>Weight not captured: the scale&apos;s stable weight is 0.</translation>
    </message>
    <message>
        <source>Balança desconectada: reconectando...</source>
        <translation>Scale disconnected: reconnecting...</translation>
    </message>
    <message>
        <source>Peso não capturado: a balança não mostra um peso estável agora (%1).</source>
        <translation>Weight not captured: the scale does not show a stable weight now (%1).</translation>
    </message>
    <message>
        <source>Peso não capturado: esta leitura já foi capturada; aguarde a próxima leitura estável.</source>
        <translation>Weight not captured: this reading was already captured; wait for the next stable reading.</translation>
    </message>
    <message>
        <source>Peso não capturado: o peso da balança é negativo (%1).</source>
        <translation>Weight not captured: the scale&apos;s weight is negative (%1).</translation>
    </message>
</context>
<context>
    <name>TMensagemTextos</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Advertência</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>TModulo</name>
    <message>
        <source>O módulo não recebeu a conexão com o banco de dados (DBSync).</source>
        <translation>The module did not receive the database connection (DBSync).</translation>
    </message>
</context>
<context>
    <name>TPesquisaDialogo</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
</context>
<context>
    <name>TQuery</name>
    <message>
        <source>A conexão da consulta não existe mais</source>
        <translation>The query&apos;s connection no longer exists</translation>
    </message>
    <message>
        <source>Parâmetro &apos;%1&apos; não encontrado</source>
        <translation>Parameter &apos;%1&apos; not found</translation>
    </message>
    <message>
        <source>A consulta não retornou um conjunto de registros</source>
        <translation>The query returned no set of records</translation>
    </message>
    <message>
        <source>Campo &apos;%1&apos; não encontrado</source>
        <translation>Field &apos;%1&apos; not found</translation>
    </message>
    <message>
        <source>O conjunto de dados não está em modo de edição ou inserção</source>
        <translation>The dataset is not being edited or inserted</translation>
    </message>
    <message>
        <source>O campo &apos;%1&apos; não pode ser modificado</source>
        <translation>Field &apos;%1&apos; cannot be modified</translation>
    </message>
    <message>
        <source>Operação não permitida com o conjunto de dados fechado</source>
        <translation>Operation not allowed on a closed dataset</translation>
    </message>
    <message>
        <source>Operação não permitida em um conjunto de dados vazio</source>
        <translation>Operation not allowed on an empty dataset</translation>
    </message>
    <message>
        <source>Não há instrução para gravar a alteração do registro</source>
        <translation>There is no statement to save the record&apos;s change</translation>
    </message>
    <message>
        <source>Registro não encontrado ou alterado por outro usuário</source>
        <translation>Record not found or changed by another user</translation>
    </message>
    <message>
        <source>O conjunto de dados não tem instruções de atualização</source>
        <translation>The dataset has no update statements</translation>
    </message>
</context>
<context>
    <name>TRelatorioInconsistencias</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Inconsistencies Report</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Kavro - Sistemas Corporativos - RB</source>
        <translation>Kavro - Sistemas Corporativos - RB</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>TTicketPagina</name>
    <message>
        <source>Código de verificação: %1</source>
        <translation>Verification code: %1</translation>
    </message>
    <message>
        <source>2ª VIA</source>
        <translation>COPY</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>Could not start printing.</translation>
    </message>
    <message>
        <source>Pesagem %1 não encontrada.</source>
        <translation>Weighing %1 not found.</translation>
    </message>
    <message>
        <source>PESAJES GENERALES</source>
        <translation>GENERAL WEIGHINGS</translation>
    </message>
    <message>
        <source>EMPRESA</source>
        <translation>COMPANY</translation>
    </message>
    <message>
        <source>Nº PESAJE</source>
        <translation>WEIGHING NO.</translation>
    </message>
    <message>
        <source>PRODUCTO</source>
        <translation>PRODUCT</translation>
    </message>
    <message>
        <source>CHAPA</source>
        <translation>PLATE</translation>
    </message>
    <message>
        <source>MATRICULA</source>
        <translation>PLATE</translation>
    </message>
    <message>
        <source>MARCA</source>
        <translation>MAKE</translation>
    </message>
    <message>
        <source>CHOFER</source>
        <translation>DRIVER</translation>
    </message>
    <message>
        <source>C.I.</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>CONTENEDOR</source>
        <translation>CONTAINER</translation>
    </message>
    <message>
        <source>CHAPA CONTENEDOR / FURGON</source>
        <translation>CONTAINER / VAN PLATE</translation>
    </message>
    <message>
        <source>PRECINTO NAVIERA</source>
        <translation>SHIPPING LINE SEAL</translation>
    </message>
    <message>
        <source>PRECINTO FRIGORIFICO</source>
        <translation>PLANT SEAL</translation>
    </message>
    <message>
        <source>PRECINTO ADUANA</source>
        <translation>CUSTOMS SEAL</translation>
    </message>
    <message>
        <source>PRECINTO INSPECCION</source>
        <translation>INSPECTION SEAL</translation>
    </message>
    <message>
        <source>FECHA / HORA</source>
        <translation>DATE / TIME</translation>
    </message>
    <message>
        <source>PESO KG</source>
        <translation>WEIGHT KG</translation>
    </message>
    <message>
        <source>PESO BRUTO</source>
        <translation>GROSS WEIGHT</translation>
    </message>
    <message>
        <source>TARA</source>
        <translation>TARE</translation>
    </message>
    <message>
        <source>LIQUIDO</source>
        <translation>NET WEIGHT</translation>
    </message>
    <message>
        <source>OBSERVACIONES</source>
        <translation>REMARKS</translation>
    </message>
    <message>
        <source>FIRMA DEL CHOFER</source>
        <translation>DRIVER&apos;S SIGNATURE</translation>
    </message>
    <message>
        <source>ENCARGADO DE AREA</source>
        <translation>AREA SUPERVISOR</translation>
    </message>
    <message>
        <source>FORNECEDOR</source>
        <translation>SUPPLIER</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>PRODUTO</source>
        <translation>PRODUCT</translation>
    </message>
    <message>
        <source>Nº PESAGEM</source>
        <translation>WEIGHING NO.</translation>
    </message>
    <message>
        <source>MOTORISTA</source>
        <translation>DRIVER</translation>
    </message>
    <message>
        <source>PLACA</source>
        <translation>PLATE</translation>
    </message>
    <message>
        <source>OPERADOR</source>
        <translation>OPERATOR</translation>
    </message>
    <message>
        <source>KG</source>
        <translation>KG</translation>
    </message>
    <message>
        <source>PESO ENTRADA</source>
        <translation>WEIGHT IN</translation>
    </message>
    <message>
        <source>PESO SAIDA</source>
        <translation>WEIGHT OUT</translation>
    </message>
    <message>
        <source>OBSERVAÇÕES</source>
        <translation>REMARKS</translation>
    </message>
    <message>
        <source>BALANÇA</source>
        <translation>SCALE</translation>
    </message>
    <message>
        <source>Usuário sem permissão na empresa %1.</source>
        <translation>User without permission for company %1.</translation>
    </message>
    <message>
        <source>Pesagem %1 sem peso líquido: o ticket não pode ser impresso.</source>
        <translation>Weighing %1 has no net weight: its ticket cannot be printed.</translation>
    </message>
    <message>
        <source>Ticket da pesagem %1</source>
        <translation>Ticket of weighing %1</translation>
    </message>
</context>
<context>
    <name>TTicketTexto</name>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>St.</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Liquido</source>
        <translation>Net</translation>
    </message>
</context>
<context>
    <name>U_AvisoPeriferico</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
</context>
<context>
    <name>U_ConexaoBalanca</name>
    <message>
        <source>O arquivo &quot;%1&quot; não foi lido: é um link simbólico, não é um arquivo comum ou pertence a outro usuário.</source>
        <translation>The file &quot;%1&quot; was not read: it is a symbolic link, not a regular file, or it belongs to another user.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta &quot;%1&quot;: o arquivo PORT.INI não será lido nem gravado.</source>
        <translation>Could not create the folder &quot;%1&quot;: the file PORT.INI will be neither read nor written.</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; não é uma pasta do usuário (pertence a outro usuário ou é um link simbólico): o arquivo PORT.INI não será lido nem gravado.</source>
        <translation>The folder &quot;%1&quot; is not the user&apos;s own folder (it belongs to another user or is a symbolic link): the file PORT.INI will be neither read nor written.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>The configured communication port &quot;%1&quot; does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>Endereço da balança não informado.</source>
        <translation>The scale&apos;s address is not set.</translation>
    </message>
    <message>
        <source>Porta TCP inválida.</source>
        <translation>Invalid TCP port.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2
%3</source>
        <translation>The communication port &quot;%1:%2&quot; could not be opened
%3</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.
Entre em contato com o suporte técnico!</source>
        <translation>Unknown device.
Contact technical support!</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>Attention! Scale not found! Check that the scale is switched on and connected to the workstation!</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Notice</translation>
    </message>
</context>
</TS>
