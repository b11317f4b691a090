<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>PesagemSQL</name>
    <message>
        <source>Aguardando Pesagem</source>
        <translation>Esperando pesaje</translation>
    </message>
    <message>
        <source>Liberado para Carregamento</source>
        <translation>Liberado para carga</translation>
    </message>
    <message>
        <source>Em Carregamento</source>
        <translation>En carga</translation>
    </message>
    <message>
        <source>Carregamento Concluído</source>
        <translation>Carga concluida</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source> - Data Entrada: </source>
        <translation> - Fecha de entrada: </translation>
    </message>
</context>
<context>
    <name>RegrasPesagem</name>
    <message>
        <source>Outra estação está gravando uma pesagem deste caminhão. Tente novamente.</source>
        <translation>Otra estación está grabando un pesaje de este camión. Intente de nuevo.</translation>
    </message>
    <message>
        <source>Operação não Permitida! Já existe uma pesagem aberta para este caminhão!</source>
        <translation>¡Operación no permitida! ¡Ya existe un pesaje abierto para este camión!</translation>
    </message>
    <message>
        <source>Não foi localizado nenhum Romaneio ligado a este caminhão! Verifique se foi digitado a placa do caminhão no Romaneio!</source>
        <translation>¡No se encontró ninguna lista de carga vinculada a este camión! ¡Verifique si se informó la placa del camión en la lista de carga!</translation>
    </message>
    <message>
        <source>Existem pedidos que não foram expedidos! (%1)</source>
        <translation>¡Existen pedidos que no fueron expedidos! (%1)</translation>
    </message>
    <message>
        <source>É necessário justificar a diferença de peso da tara, por favor verifique!</source>
        <translation>¡Es necesario justificar la diferencia de peso de la tara, por favor verifique!</translation>
    </message>
    <message>
        <source>É necessário informar TODOS os campos de classificação de grãos!</source>
        <translation>¡Es necesario informar TODOS los campos de clasificación de granos!</translation>
    </message>
    <message>
        <source>Atenção! A Pesagem não pode ser alterada, romaneio %1 já foi faturado.</source>
        <translation>¡Atención! El pesaje no puede ser modificado, la lista de carga %1 ya fue facturada.</translation>
    </message>
    <message>
        <source>Operação não permitida! O Peso líquido não pode ser menor que zero! Verifique!</source>
        <translation>¡Operación no permitida! ¡El peso neto no puede ser menor que cero! ¡Verifique!</translation>
    </message>
    <message>
        <source>Atenção! A placa não foi informada corretamente! Por favor verifique</source>
        <translation>¡Atención! ¡La placa no fue informada correctamente! Por favor verifique</translation>
    </message>
    <message>
        <source>Atenção! Obrigatório informar a Entrada do Veículo no Balanção!</source>
        <translation>¡Atención! ¡Es obligatorio informar la entrada del vehículo en la báscula!</translation>
    </message>
    <message>
        <source>Controle de Veículo não cadastrado no Sistema!</source>
        <translation>¡Control de vehículo no registrado en el sistema!</translation>
    </message>
    <message>
        <source>Email do Remetente não configurado para envio das Divergências de Taras, verifique as configurações no &quot;Notify&quot;!</source>
        <translation>¡Correo del remitente no configurado para el envío de las divergencias de tara, verifique la configuración en &quot;Notify&quot;!</translation>
    </message>
    <message>
        <source>Erro no Envio de Email!</source>
        <translation>¡Error en el envío del correo!</translation>
    </message>
    <message>
        <source>Confirma o cancelamento da Pesagem %1?</source>
        <translation>¿Confirma la cancelación del pesaje %1?</translation>
    </message>
    <message>
        <source>Não foi possível cancelar a Pesagem porque ela já está vinculada ao Romaneio %1!</source>
        <translation>¡No fue posible cancelar el pesaje porque ya está vinculado a la lista de carga %1!</translation>
    </message>
    <message>
        <source>Não foi possível cancelar a Pesagem porque ela já está vinculada a Recepção de Produtos %1!</source>
        <translation>¡No fue posible cancelar el pesaje porque ya está vinculado a la recepción de productos %1!</translation>
    </message>
    <message>
        <source>Não foi possível cancelar a Pesagem porque ela já está vinculada a Nota de Saída %1, de %2!</source>
        <translation>¡No fue posible cancelar el pesaje porque ya está vinculado a la factura de salida %1, del %2!</translation>
    </message>
</context>
<context>
    <name>TArquivoTextos</name>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible grabar el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>não é um arquivo comum (dispositivo, pipe ou pasta)</source>
        <translation>no es un archivo común (dispositivo, pipe o carpeta)</translation>
    </message>
    <message>
        <source>nenhum nome de arquivo informado</source>
        <translation>no se informó ningún nombre de archivo</translation>
    </message>
    <message>
        <source>é um link simbólico de outro usuário numa pasta compartilhada e não é seguido</source>
        <translation>es un enlace simbólico de otro usuario en una carpeta compartida y no se sigue</translation>
    </message>
</context>
<context>
    <name>TAvisoReconexao</name>
    <message>
        <source>Reconectando ao banco de dados...</source>
        <translation>Reconectando con la base de datos...</translation>
    </message>
</context>
<context>
    <name>TBibliotecaAdiada</name>
    <message>
        <source>A biblioteca %1 não pôde ser carregada: %2</source>
        <translation>No se pudo cargar la biblioteca %1: %2</translation>
    </message>
    <message>
        <source>A biblioteca %1 não tem a função %2.</source>
        <translation>La biblioteca %1 no tiene la función %2.</translation>
    </message>
</context>
<context>
    <name>TCF_Balanca</name>
    <message>
        <source>Balança</source>
        <translation>Báscula</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Cabeçalho</source>
        <translation>Encabezado</translation>
    </message>
    <message>
        <source>Pendentes</source>
        <translation>Pendientes</translation>
    </message>
    <message>
        <source>Fechadas</source>
        <translation>Cerradas</translation>
    </message>
    <message>
        <source>Imprimir &amp;Ticket</source>
        <translation>Imprimir &amp;ticket</translation>
    </message>
    <message>
        <source>Imprimir Ticket da Pesagem</source>
        <translation>Imprimir ticket del pesaje</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Mostra nesta aba só as pesagens da placa digitada</source>
        <translation>Muestra en esta pestaña solo los pesajes de la placa escrita</translation>
    </message>
</context>
<context>
    <name>TCF_BalancaDetalhe</name>
    <message>
        <source>Detalhes da Balança</source>
        <translation>Detalles de la báscula</translation>
    </message>
    <message>
        <source>&amp;Configurar</source>
        <translation>&amp;Configurar</translation>
    </message>
    <message>
        <source>Liberar Divergência</source>
        <translation>Liberar divergencia</translation>
    </message>
    <message>
        <source>Liberar divergências dos itens da pesagem</source>
        <translation>Liberar divergencias de los ítems del pesaje</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso bruto</translation>
    </message>
    <message>
        <source>Peso &amp;Bruto</source>
        <translation>Peso &amp;bruto</translation>
    </message>
    <message>
        <source>Ler o peso bruto</source>
        <translation>Leer el peso bruto</translation>
    </message>
    <message>
        <source>         &amp;Tara</source>
        <translation>         &amp;Tara</translation>
    </message>
    <message>
        <source>Ler a tara</source>
        <translation>Leer la tara</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Conferência</source>
        <translation>Verificación</translation>
    </message>
    <message>
        <source>&amp;Peso Bruto</source>
        <translation>&amp;Peso bruto</translation>
    </message>
    <message>
        <source>         T&amp;ara</source>
        <translation>         T&amp;ara</translation>
    </message>
    <message>
        <source>Pesagens Controle Saída/Entrada</source>
        <translation>Pesajes control salida/entrada</translation>
    </message>
    <message>
        <source>Inclui Item da Pesagem</source>
        <translation>Incluye ítem del pesaje</translation>
    </message>
    <message>
        <source>Altera Item da Pesagem</source>
        <translation>Editar ítem del pesaje</translation>
    </message>
    <message>
        <source>UF/ Placa</source>
        <translation>Estado/ Placa</translation>
    </message>
    <message>
        <source>Entrada Veículo</source>
        <translation>Entrada vehículo</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>Peso líquido</source>
        <translation>Peso neto</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>Peso Carregado
(Romaneio)</source>
        <translation>Peso cargado
(Lista de carga)</translation>
    </message>
    <message>
        <source>Tara
Veículo</source>
        <translation>Tara
vehículo</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Justificativa Tara</source>
        <translation>Justificación tara</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportista</translation>
    </message>
    <message>
        <source>Marca Caminhão</source>
        <translation>Marca camión</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>C.I.</source>
        <translation>C.I.</translation>
    </message>
    <message>
        <source>Número container</source>
        <translation>Número de contenedor</translation>
    </message>
    <message>
        <source>UF / Placa Container</source>
        <translation>Estado / Placa contenedor</translation>
    </message>
    <message>
        <source>Umidade</source>
        <translation>Humedad</translation>
    </message>
    <message>
        <source>Impureza</source>
        <translation>Impureza</translation>
    </message>
    <message>
        <source>ARD e AVAR</source>
        <translation>ARD y AVAR</translation>
    </message>
    <message>
        <source>Esverdeado</source>
        <translation>Verdoso</translation>
    </message>
    <message>
        <source>Doc. de Controle</source>
        <translation>Doc. de control</translation>
    </message>
    <message>
        <source>Pesagem Saída</source>
        <translation>Pesaje salida</translation>
    </message>
    <message>
        <source>Pesagem Entrada</source>
        <translation>Pesaje entrada</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
    <message>
        <source>Diferença</source>
        <comment>first line of the heading &apos;Diferença Carga&apos; (load difference)</comment>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Carga</source>
        <comment>second line of the heading &apos;Diferença Carga&apos; (load difference)</comment>
        <translation>de carga</translation>
    </message>
</context>
<context>
    <name>TCF_BalancaRelatorio</name>
    <message>
        <source>Balança</source>
        <translation>Báscula</translation>
    </message>
    <message>
        <source>TERVILLA - Sistemas Corporativos</source>
        <translation>TERVILLA - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Nº Pesagem</source>
        <translation>Nº Pesaje</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Bruto</translation>
    </message>
    <message>
        <source>Horário</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
</context>
<context>
    <name>TCF_Login</name>
    <message>
        <source>Login</source>
        <translation>Inicio de sesión</translation>
    </message>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Introduzca el nombre y la contraseña del usuario</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>TDataModule_Library</name>
    <message>
        <source>O arquivo de configuração %1 (BALANCAO_SETTINGS) não pôde ser lido: %2</source>
        <translation>No se pudo leer el archivo de configuración %1 (BALANCAO_SETTINGS): %2</translation>
    </message>
    <message>
        <source>O arquivo de configuração %1 não pôde ser lido: %2</source>
        <translation>No se pudo leer el archivo de configuración %1: %2</translation>
    </message>
    <message>
        <source>O arquivo da senha do papel KAVRO_USER, %1, não pôde ser lido: %2</source>
        <translation>No se pudo leer el archivo de la contraseña del rol KAVRO_USER, %1: %2</translation>
    </message>
    <message>
        <source>A senha do papel KAVRO_USER não está configurada (procurada em: %1).</source>
        <translation>La contraseña del rol KAVRO_USER no está configurada (buscada en: %1).</translation>
    </message>
    <message>
        <source>Senha inválida para o papel KAVRO_USER</source>
        <translation>Contraseña inválida para el rol KAVRO_USER</translation>
    </message>
</context>
<context>
    <name>TDatabase</name>
    <message>
        <source>O texto &quot;%1&quot; contém um caractere nulo (\0) e não pode ser gravado. Corrija o texto e grave novamente.</source>
        <translation>El texto &quot;%1&quot; contiene un carácter nulo (\0) y no puede grabarse. Corrija el texto y grabe de nuevo.</translation>
    </message>
    <message>
        <source>O texto &quot;%1&quot; contém um caractere inválido (metade de um par UTF-16) e não pode ser gravado. Corrija o texto e grave novamente.</source>
        <translation>El texto &quot;%1&quot; contiene un carácter inválido (mitad de un par UTF-16) y no puede grabarse. Corrija el texto y grabe de nuevo.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida e não pôde ser restabelecida. Verifique a rede e o servidor e tente novamente.</source>
        <translation>Se perdió la conexión con la base de datos y no pudo restablecerse. Verifique la red y el servidor e intente de nuevo.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida e foi restabelecida. A última operação não foi concluída: confira os dados e tente novamente.</source>
        <translation>Se perdió la conexión con la base de datos y fue restablecida. La última operación no se concluyó: revise los datos e intente de nuevo.</translation>
    </message>
    <message>
        <source>Banco de dados &apos;%1&apos; não encontrado</source>
        <translation>Base de datos &apos;%1&apos; no encontrada</translation>
    </message>
    <message>
        <source>Banco de dados &apos;%1&apos; não está conectado</source>
        <translation>La base de datos &apos;%1&apos; no está conectada</translation>
    </message>
    <message>
        <source>Transação já está ativa</source>
        <translation>La transacción ya está activa</translation>
    </message>
    <message>
        <source>Não foi possível abrir uma conexão autônoma</source>
        <translation>No fue posible abrir una conexión autónoma</translation>
    </message>
    <message>
        <source>Senha inválida para o papel %1</source>
        <translation>Contraseña inválida para el rol %1</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados não aceitou a codificação UTF-8.</source>
        <translation>La conexión con la base de datos no aceptó la codificación UTF-8.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados está sendo restabelecida. Aguarde e tente novamente.</source>
        <translation>Se está restableciendo la conexión con la base de datos. Espere e intente de nuevo.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida durante a gravação e foi restabelecida. A gravação foi concluída.</source>
        <translation>Se perdió la conexión con la base de datos durante la grabación y fue restablecida. La grabación se concluyó.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida durante a gravação e foi restabelecida. Os dados não foram gravados: confira-os e tente novamente.</source>
        <translation>Se perdió la conexión con la base de datos durante la grabación y fue restablecida. Los datos no se grabaron: revíselos e intente de nuevo.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida durante a gravação e não se sabe se os dados foram gravados. Confira-os antes de tentar novamente.</source>
        <translation>Se perdió la conexión con la base de datos durante la grabación y no se sabe si los datos se grabaron. Revíselos antes de intentar de nuevo.</translation>
    </message>
</context>
<context>
    <name>TExportacaoTextos</name>
    <message>
        <source>Exportar dados do grid</source>
        <translation>Exportar datos del grid</translation>
    </message>
    <message>
        <source>Excel XLSX (*.xlsx);;Excel XLS (*.xls)</source>
        <translation>Excel XLSX (*.xlsx);;Excel XLS (*.xls)</translation>
    </message>
    <message>
        <source>Arquivo já existe. Deseja substituí-lo?</source>
        <translation>El archivo ya existe. ¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>Extensão de arquivo não suportada!</source>
        <translation>¡Extensión de archivo no soportada!</translation>
    </message>
    <message>
        <source>Exportação do grid concluída.</source>
        <translation>Exportación del grid concluida.</translation>
    </message>
    <message>
        <source>Exportando o grid...</source>
        <translation>Exportando el grid...</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>O componente não é um grid exportável</source>
        <translation>El componente no es una grilla exportable</translation>
    </message>
    <message>
        <source>Não foi possível criar a planilha</source>
        <translation>No fue posible crear la planilla</translation>
    </message>
    <message>
        <source>Não foi possível gravar a planilha: %1</source>
        <translation>No fue posible grabar la planilla: %1</translation>
    </message>
    <message>
        <source>Erro ao gravar a planilha: %1</source>
        <translation>Error al grabar la planilla: %1</translation>
    </message>
    <message>
        <source>O grid tem linhas demais para o formato XLSX (máximo %1).</source>
        <translation>La grilla tiene demasiadas filas para el formato XLSX (máximo %1).</translation>
    </message>
    <message>
        <source>Não foi possível gravar a planilha</source>
        <translation>No fue posible grabar la planilla</translation>
    </message>
    <message>
        <source>O grid tem linhas demais para o formato XLS (máximo %1).</source>
        <translation>La grilla tiene demasiadas filas para el formato XLS (máximo %1).</translation>
    </message>
    <message>
        <source>O grid tem colunas demais para o formato XLS (máximo %1).</source>
        <translation>La grilla tiene demasiadas columnas para el formato XLS (máximo %1).</translation>
    </message>
    <message>
        <source>Exportação do grid concluída. Textos cortados no limite de 32.767 caracteres de uma célula: %1.</source>
        <translation>Exportación de la grilla concluida. Textos cortados en el límite de 32.767 caracteres de una celda: %1.</translation>
    </message>
</context>
<context>
    <name>TF_Balanca</name>
    <message>
        <source>Canceladas</source>
        <translation>Canceladas</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Liberar Divergência</source>
        <translation>Liberar divergencia</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Criação</source>
        <translation>Creación</translation>
    </message>
    <message>
        <source>Ultima Alteração</source>
        <translation>Última modificación</translation>
    </message>
    <message>
        <source>Última Alteração</source>
        <translation>Última modificación</translation>
    </message>
    <message>
        <source>Alteração</source>
        <translation>Modificación</translation>
    </message>
    <message>
        <source>Cancelamento</source>
        <translation>Cancelación</translation>
    </message>
    <message>
        <source>Nº Pesagem</source>
        <translation>N.º pesaje</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Peso Bruto (Kg)</source>
        <translation>Peso bruto (kg)</translation>
    </message>
    <message>
        <source>Horário Peso</source>
        <translation>Hora peso</translation>
    </message>
    <message>
        <source>Tara (Kg)</source>
        <translation>Tara (kg)</translation>
    </message>
    <message>
        <source>Horário</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Líquido (Kg)</source>
        <translation>Neto (kg)</translation>
    </message>
    <message>
        <source>Saída Pendente</source>
        <translation>Salida pendiente</translation>
    </message>
    <message>
        <source>Status Veículo</source>
        <translation>Estado vehículo</translation>
    </message>
    <message>
        <source>Peso Carregado</source>
        <translation>Peso cargado</translation>
    </message>
    <message>
        <source>Diferença Carga</source>
        <translation>Diferencia carga</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Salvar ticket como texto...</source>
        <translation>Guardar ticket como texto...</translation>
    </message>
    <message>
        <source>Salvar ticket como texto</source>
        <translation>Guardar ticket como texto</translation>
    </message>
    <message>
        <source>Arquivo texto (*.txt)</source>
        <translation>Archivo de texto (*.txt)</translation>
    </message>
    <message>
        <source>Usuário %1 sem permissão na categoria selecionada para realizar a operação!</source>
        <translation>¡Usuario %1 sin permiso en la categoría seleccionada para realizar la operación!</translation>
    </message>
    <message>
        <source>É necessário selecionar a Categoria !</source>
        <translation>¡Es necesario seleccionar la categoría!</translation>
    </message>
    <message>
        <source>Usuário sem permissão para Liberar Divergência de Peso!</source>
        <translation>¡Usuario sin permiso para liberar divergencia de peso!</translation>
    </message>
    <message>
        <source>Ticket da pesagem %1</source>
        <translation>Ticket del pesaje %1</translation>
    </message>
    <message>
        <source>Versão %1 · sha256 %2</source>
        <translation>Versión %1 · sha256 %2</translation>
    </message>
    <message>
        <source>Diferença de peso maior que o limite permitido</source>
        <translation>Diferencia de peso mayor que el límite permitido</translation>
    </message>
</context>
<context>
    <name>TF_BalancaDetalhe</name>
    <message>
        <source>Arquivo %1 não encontrado! Verifique se o nome do arquivo está correto nas Configurações do Sistema! </source>
        <translation>¡Archivo %1 no encontrado! ¡Verifique si el nombre del archivo está correcto en las configuraciones del sistema! </translation>
    </message>
    <message>
        <source>Nenhum peso foi lido do arquivo %1: o conteúdo não é um peso. O peso anterior foi mantido.</source>
        <translation>No se leyó ningún peso del archivo %1: el contenido no es un peso. Se mantuvo el peso anterior.</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, usuário sem permissão de estorno na Categoria de Pesagem </source>
        <translation>¡Atención! Operación no permitida, usuario sin permiso de reversión en la categoría de pesaje </translation>
    </message>
    <message>
        <source>Atenção! A Pesagem não pode ser alterada, romaneio %1 já foi faturado.</source>
        <translation>¡Atención! El pesaje no puede ser modificado, la lista de carga %1 ya fue facturada.</translation>
    </message>
    <message>
        <source>Atenção! Antes de estornar o Peso Bruto é necessário estornar a Tara</source>
        <translation>¡Atención! Antes de revertir el peso bruto es necesario revertir la tara</translation>
    </message>
    <message>
        <source>Atenção! Antes de estornar a Tara é necessário estornar o Peso Bruto</source>
        <translation>¡Atención! Antes de revertir la tara es necesario revertir el peso bruto</translation>
    </message>
    <message>
        <source>Estornar Peso Bruto</source>
        <translation>Revertir peso bruto</translation>
    </message>
    <message>
        <source>Estornar Tara</source>
        <translation>Revertir tara</translation>
    </message>
    <message>
        <source>Ler o peso bruto</source>
        <translation>Leer el peso bruto</translation>
    </message>
    <message>
        <source>Ler a tara</source>
        <translation>Leer la tara</translation>
    </message>
    <message>
        <source>A tara pesada está menor do que a permitida(%1), deve-se justificar!</source>
        <translation>¡La tara pesada es menor que la permitida(%1), se debe justificar!</translation>
    </message>
    <message>
        <source>A tara pesada está maior do que a permitida(%1), deve-se justificar!</source>
        <translation>¡La tara pesada es mayor que la permitida(%1), se debe justificar!</translation>
    </message>
    <message>
        <source>Não é possível conferir o Peso Bruto, pois o mesmo ainda não foi capturado! Verifique! </source>
        <translation>¡No es posible verificar el Peso Bruto, pues aún no fue capturado! ¡Verifique! </translation>
    </message>
    <message>
        <source>Não é possível conferir a Tara pois o Peso Bruto já foi capturado! Verifique! </source>
        <translation>¡No es posible verificar la Tara pues el Peso Bruto ya fue capturado! ¡Verifique! </translation>
    </message>
    <message>
        <source>Não é possível conferir a Tara pois a mesma ainda não foi capturada! Verifique! </source>
        <translation>¡No es posible verificar la Tara pues aún no fue capturada! ¡Verifique! </translation>
    </message>
    <message>
        <source>Veículo encontra-se Inativo no sistema. Verifique!</source>
        <translation>El vehículo está Inactivo en el sistema. ¡Verifique!</translation>
    </message>
    <message>
        <source>Informe a placa!</source>
        <translation>¡Informe la placa!</translation>
    </message>
    <message>
        <source>Controle de Veículo não cadastrado no Sistema!</source>
        <translation>¡Control de Vehículo no registrado en el Sistema!</translation>
    </message>
    <message>
        <source>É Necessário informar a tara!</source>
        <translation>¡Es necesario informar la tara!</translation>
    </message>
    <message>
        <source>Atenção! Possui um registro de saída sem o peso de Entrada!</source>
        <translation>¡Atención! ¡Hay un registro de salida sin el peso de Entrada!</translation>
    </message>
    <message>
        <source>Atenção! É necessário justificar o ultimo registro divergente!</source>
        <translation>¡Atención! ¡Es necesario justificar el último registro divergente!</translation>
    </message>
    <message>
        <source>Usuário sem permissão para Liberar Divergência de Peso!</source>
        <translation>¡Usuario sin permiso para Liberar Divergencia de Peso!</translation>
    </message>
    <message>
        <source>Atenção! Para Justificar a Pesagem é Necessário informar o Peso Saída e o Peso Entrada!</source>
        <translation>¡Atención! ¡Para Justificar el Pesaje es Necesario informar el Peso Salida y el Peso Entrada!</translation>
    </message>
    <message>
        <source>Atenção! Não possui divergência de pesos para justificar!</source>
        <translation>¡Atención! ¡No hay divergencia de pesos para justificar!</translation>
    </message>
    <message>
        <source>Atenção! Registro já Justificado!</source>
        <translation>¡Atención! ¡Registro ya Justificado!</translation>
    </message>
    <message>
        <source>Atenção! O peso de Saída não pode ser menor que a Tara</source>
        <translation>¡Atención! El peso de Salida no puede ser menor que la Tara</translation>
    </message>
    <message>
        <source>Atenção! É Necessário informar a Data Entrada!</source>
        <translation>¡Atención! ¡Es Necesario informar la Fecha Entrada!</translation>
    </message>
    <message>
        <source>Atenção! É Necessário informar a Data Saída!</source>
        <translation>¡Atención! ¡Es Necesario informar la Fecha Salida!</translation>
    </message>
    <message>
        <source>Pesagem %1</source>
        <translation>Pesaje %1</translation>
    </message>
</context>
<context>
    <name>TF_BalancaDetalheItem</name>
    <message>
        <source>Pesagem Controle Saída/Entrada</source>
        <translation>Pesaje Control Salida/Entrada</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso bruto</translation>
    </message>
    <message>
        <source>Pesagem Saída</source>
        <translation>Pesaje salida</translation>
    </message>
    <message>
        <source>Pesagem Entrada</source>
        <translation>Pesaje entrada</translation>
    </message>
    <message>
        <source>Peso &amp;Bruto</source>
        <translation>Peso &amp;bruto</translation>
    </message>
    <message>
        <source>Ler o peso bruto</source>
        <translation>Leer el peso bruto</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>UF/ Placa</source>
        <translation>Estado/ Placa</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Pesagem %1, item %2</source>
        <translation>Pesaje %1, ítem %2</translation>
    </message>
</context>
<context>
    <name>TF_BalancaDetalheItemJustificativa</name>
    <message>
        <source>Justificativa Divergência</source>
        <translation>Justificación Divergencia</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma e Fecha</source>
        <translation>Confirma y Cierra</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
    <message>
        <source>É necessário informar uma justificativa maior que quinze caracteres!</source>
        <translation>¡Es necesario informar una justificación mayor que quince caracteres!</translation>
    </message>
</context>
<context>
    <name>TF_BalancaDetalheLocalEmbarque</name>
    <message>
        <source>Detalhes da Balança</source>
        <translation>Detalles de la báscula</translation>
    </message>
    <message>
        <source>&amp;Reabrir Pesagem</source>
        <translation>&amp;Reabrir pesaje</translation>
    </message>
    <message>
        <source>&amp;Fechar Pesagem</source>
        <translation>&amp;Cerrar pesaje</translation>
    </message>
    <message>
        <source>&amp;Liberar Divergência</source>
        <translation>&amp;Liberar divergencia</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Local Carregamento</source>
        <translation>Lugar de carga</translation>
    </message>
    <message>
        <source>            &amp;Tara</source>
        <translation>            &amp;Tara</translation>
    </message>
    <message>
        <source>Bruto &amp;Parcial</source>
        <translation>Bruto &amp;parcial</translation>
    </message>
    <message>
        <source>   &amp;Bruto Final</source>
        <translation>   &amp;Bruto final</translation>
    </message>
    <message>
        <source>1ª Pesagem</source>
        <translation>1er pesaje</translation>
    </message>
    <message>
        <source>2ª Pesagem</source>
        <translation>2º pesaje</translation>
    </message>
    <message>
        <source>Primeiro deve-se registrar a pesagem da &quot;Tara&quot;.</source>
        <translation>Primero se debe registrar el pesaje de la &quot;Tara&quot;.</translation>
    </message>
    <message>
        <source>Informe o Local de Carregamento da &quot;2ª Pesagem&quot;.</source>
        <translation>Informe el lugar de carga del &quot;2º pesaje&quot;.</translation>
    </message>
    <message>
        <source>Informe o Local de Carregamento da &quot;1ª Pesagem&quot;.</source>
        <translation>Informe el lugar de carga del &quot;1er pesaje&quot;.</translation>
    </message>
    <message>
        <source>A &quot;1ª Pesagem&quot; e a &quot;2ª Pesagem&quot; não podem ter o mesmo &quot;Local de carregamento&quot;.</source>
        <translation>El &quot;1er pesaje&quot; y el &quot;2º pesaje&quot; no pueden tener el mismo &quot;Lugar de carga&quot;.</translation>
    </message>
    <message>
        <source>Estornar Peso Bruto Final</source>
        <translation>Revertir peso bruto final</translation>
    </message>
    <message>
        <source>Ler o Peso Bruto Final</source>
        <translation>Leer el peso bruto final</translation>
    </message>
    <message>
        <source>Estornar Peso Bruto Parcial</source>
        <translation>Revertir peso bruto parcial</translation>
    </message>
    <message>
        <source>Ler o Peso Bruto Parcial</source>
        <translation>Leer el peso bruto parcial</translation>
    </message>
    <message>
        <source>Estornar Tara</source>
        <translation>Revertir tara</translation>
    </message>
    <message>
        <source>Ler a tara</source>
        <translation>Leer la tara</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, usuário sem permissão de estorno na Categoria de Pesagem %1-%2</source>
        <translation>¡Atención! Operación no permitida, usuario sin permiso de reversión en la categoría de pesaje %1-%2</translation>
    </message>
    <message>
        <source>Atenção! A Pesagem não pode ser alterada, romaneio %1 já foi faturado.</source>
        <translation>¡Atención! El pesaje no puede ser modificado, la lista de carga %1 ya fue facturada.</translation>
    </message>
    <message>
        <source>Atenção! Antes de estornar o Peso Bruto Final é necessário estornar a Tara</source>
        <translation>¡Atención! Antes de revertir el peso bruto final es necesario revertir la tara</translation>
    </message>
    <message>
        <source>Atenção! Antes de estornar o Peso Bruto Parcial é necessário estornar a Tara</source>
        <translation>¡Atención! Antes de revertir el peso bruto parcial es necesario revertir la tara</translation>
    </message>
    <message>
        <source>Atenção! Antes de estornar a Tara é necessário estornar o Peso Bruto Parcial</source>
        <translation>¡Atención! Antes de revertir la tara es necesario revertir el peso bruto parcial</translation>
    </message>
    <message>
        <source>Atenção! Antes de estornar a Tara é necessário estornar o Peso Bruto Final</source>
        <translation>¡Atención! Antes de revertir la tara es necesario revertir el peso bruto final</translation>
    </message>
</context>
<context>
    <name>TF_BalancaRelatorio</name>
    <message>
        <source>Empresa: </source>
        <translation>Empresa: </translation>
    </message>
    <message>
        <source>Data: </source>
        <translation>Fecha: </translation>
    </message>
    <message>
        <source>Categoria: </source>
        <translation>Categoría: </translation>
    </message>
    <message>
        <source>Situação: </source>
        <translation>Situación: </translation>
    </message>
    <message>
        <source>( X ) Pendentes</source>
        <translation>( X ) Pendientes</translation>
    </message>
    <message>
        <source>(   ) Pendentes</source>
        <translation>(   ) Pendientes</translation>
    </message>
    <message>
        <source>        ( X ) Fechadas</source>
        <translation>        ( X ) Cerradas</translation>
    </message>
    <message>
        <source>        (   ) Fechadas</source>
        <translation>        (   ) Cerradas</translation>
    </message>
    <message>
        <source>Categoria %1 não cadastrada.</source>
        <translation>Categoría %1 no registrada.</translation>
    </message>
    <message>
        <source>A lista de pesagens não foi aberta.</source>
        <translation>La lista de pesajes no fue abierta.</translation>
    </message>
    <message>
        <source>Pesagens: %1</source>
        <translation>Pesajes: %1</translation>
    </message>
    <message>
        <source>Usuário sem permissão na empresa %1.</source>
        <translation>Usuario sin permiso en la empresa %1.</translation>
    </message>
    <message>
        <source>Listagem de pesagens</source>
        <translation>Listado de pesajes</translation>
    </message>
</context>
<context>
    <name>TF_ConfiguracaoPortaSerial</name>
    <message>
        <source>Configuração da porta serial</source>
        <translation>Configuración del puerto serie</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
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
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>Velocidade (bits/s):</source>
        <translation>Velocidad (bits/s):</translation>
    </message>
    <message>
        <source>Bits de dados:</source>
        <translation>Bits de datos:</translation>
    </message>
    <message>
        <source>Bits de parada:</source>
        <translation>Bits de parada:</translation>
    </message>
    <message>
        <source>Paridade:</source>
        <translation>Paridad:</translation>
    </message>
    <message>
        <source>Controle de fluxo:</source>
        <translation>Control de flujo:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Grabar</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Usuário sem permissão para excluir registros!</source>
        <translation>¡Usuario sin permiso para borrar registros!</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida durante a gravação e não se sabe se os dados foram gravados. Confira-os antes de tentar novamente.</source>
        <translation>Se perdió la conexión con la base de datos durante la grabación y no se sabe si los datos se grabaron. Revíselos antes de intentar de nuevo.</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Editar el registro actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Borrar el registro actual</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Recargar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Búsqueda</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprimir informe de verificación</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <comment>reloads the rows</comment>
        <translation>Vuelve a cargar los registros</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar informaciones técnicas</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Liberação de divergência sem o login de um supervisor.</source>
        <translation>Liberación de divergencia sin el inicio de sesión de un supervisor.</translation>
    </message>
    <message>
        <source>Papel KAVRO_USER não habilitado nesta conexão.</source>
        <translation>Rol KAVRO_USER no habilitado en esta conexión.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para incluir registros.</source>
        <translation>Usuario sin permiso para incluir registros.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para alterar registros.</source>
        <translation>Usuario sin permiso para modificar registros.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para excluir registros.</source>
        <translation>Usuario sin permiso para eliminar registros.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para estornar o peso na categoria da pesagem.</source>
        <translation>Usuario sin permiso para anular el peso en la categoría del pesaje.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para digitar o peso na categoria da pesagem: o peso não foi capturado da balança.</source>
        <translation>Usuario sin permiso para digitar el peso en la categoría del pesaje: el peso no fue capturado de la báscula.</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Data Inválida!</source>
        <translation>¡Fecha inválida!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Formato válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el criterio de selección!</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de selección</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un título&gt;</translation>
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
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>¡Contraseña y usuario no coinciden!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemJustificativaDivergenciaCarregamento</name>
    <message>
        <source>Justificativa Diferença de Peso</source>
        <translation>Justificación diferencia de peso</translation>
    </message>
    <message>
        <source>&amp;Gravar</source>
        <translation>&amp;Grabar</translation>
    </message>
    <message>
        <source>Gravar Justificativa</source>
        <translation>Grabar justificación</translation>
    </message>
    <message>
        <source>Justifique a diferença para continuar!</source>
        <translation>¡Justifique la diferencia para continuar!</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
    <message>
        <source>Pesagem Anterior</source>
        <translation>Pesaje anterior</translation>
    </message>
    <message>
        <source>Pesagem Caminhão</source>
        <translation>Pesaje camión</translation>
    </message>
    <message>
        <source>Pesagem Atual</source>
        <translation>Pesaje actual</translation>
    </message>
    <message>
        <source>Peso Carregamento</source>
        <translation>Peso de carga</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Limite Maior</source>
        <translation>Límite superior</translation>
    </message>
    <message>
        <source>Limite Menor</source>
        <translation>Límite inferior</translation>
    </message>
    <message>
        <source>A justificativa deverá conter pelo menos 10 (Dez) caracteres!</source>
        <translation>¡La justificación deberá contener al menos 10 (diez) caracteres!</translation>
    </message>
    <message>
        <source>Operação Cancelada! Erro ao gravar justificativa. 
</source>
        <translation>¡Operación cancelada! Error al grabar la justificación. 
</translation>
    </message>
    <message>
        <source>Os romaneios desta pesagem foram alterados por outro usuário depois que a diferença foi exibida. A liberação não foi gravada: consulte a pesagem e libere novamente.</source>
        <translation>Las listas de carga de este pesaje fueron modificadas por otro usuario después de que se mostró la diferencia. La liberación no fue grabada: consulte el pesaje y libere de nuevo.</translation>
    </message>
    <message>
        <source>A justificativa foi registrada, mas o e-mail de aviso não foi enviado.</source>
        <translation>La justificación fue registrada, pero el correo de aviso no fue enviado.</translation>
    </message>
    <message>
        <source>A liberação foi gravada, mas o e-mail de aviso não foi enviado.</source>
        <translation>La liberación fue grabada, pero el correo de aviso no fue enviado.</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
    <message>
        <source>Pesquisa </source>
        <translation type="vanished">Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="vanished">&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="vanished">&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para la búsqueda</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para la búsqueda</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina por</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para la búsqueda</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Encontrar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Encontrar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Encontrar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Encontrar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Informe una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot; !</translation>
    </message>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Encontrar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Nenhuma impressora instalada.</source>
        <translation>No hay ninguna impresora instalada.</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>&amp;PDF</source>
        <translation>&amp;PDF</translation>
    </message>
    <message>
        <source>Salvar como PDF</source>
        <translation>Guardar como PDF</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de la Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Arquivo PDF (*.pdf)</source>
        <translation>Archivo PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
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
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>No fue posible iniciar la impresión.</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del informe</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 de %2</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TField</name>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; no es un valor numérico válido</translation>
    </message>
    <message>
        <source>Campo &apos;%1&apos; não é numérico</source>
        <translation>El campo &apos;%1&apos; no es numérico</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; no es un valor entero válido</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; no es una fecha válida</translation>
    </message>
</context>
<context>
    <name>TGridTableView</name>
    <message>
        <source>&lt;Sem dados para exibir&gt;</source>
        <translation>&lt;Sin datos para mostrar&gt;</translation>
    </message>
</context>
<context>
    <name>THost</name>
    <message>
        <source>O arquivo de configuração %1 (BALANCAO_SETTINGS) não pôde ser lido: %2</source>
        <translation>No se pudo leer el archivo de configuración %1 (BALANCAO_SETTINGS): %2</translation>
    </message>
    <message>
        <source>Nenhum banco de dados informado: use --url ou BALANCAO_DB_URL.</source>
        <translation>No se indicó ninguna base de datos: use --url o BALANCAO_DB_URL.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao banco de dados: %1</source>
        <translation>No fue posible conectar a la base de datos: %1</translation>
    </message>
    <message>
        <source>Não foi possível gravar os parâmetros da sessão: %1</source>
        <translation>No fue posible grabar los parámetros de la sesión: %1</translation>
    </message>
    <message>
        <source>Não foi possível verificar o ticket: %1</source>
        <translation>No fue posible verificar el ticket: %1</translation>
    </message>
    <message>
        <source>Não foi possível verificar a cadeia de pesos: %1</source>
        <translation>No fue posible verificar la cadena de pesos: %1</translation>
    </message>
</context>
<context>
    <name>TImpressaoFilaTextos</name>
    <message>
        <source>A impressora %1 não aceitou o trabalho: %2</source>
        <translation>La impresora %1 no aceptó el trabajo: %2</translation>
    </message>
    <message>
        <source>Nenhuma impressora informada.</source>
        <translation>No se informó ninguna impresora.</translation>
    </message>
    <message>
        <source>A impressora %1 não existe no serviço de impressão.</source>
        <translation>La impresora %1 no existe en el servicio de impresión.</translation>
    </message>
    <message>
        <source>O serviço de impressão não respondeu: %1</source>
        <translation type="vanished">El servicio de impresión no respondió: %1</translation>
    </message>
    <message>
        <source>A impressora %1 está desativada.</source>
        <translation>La impresora %1 está desactivada.</translation>
    </message>
    <message>
        <source>A impressora %1 não está aceitando trabalhos.</source>
        <translation>La impresora %1 no está aceptando trabajos.</translation>
    </message>
    <message>
        <source>Não foi possível preparar a impressão.</source>
        <translation>No se pudo preparar la impresión.</translation>
    </message>
    <message>
        <source>O serviço de impressão não imprimiu o trabalho %1 da impressora %2: ele foi cancelado ou abortado.</source>
        <translation>El servicio de impresión no imprimió el trabajo %1 de la impresora %2: fue cancelado o abortado.</translation>
    </message>
    <message>
        <source>O serviço de impressão (%1) não pôde ser alcançado: %2</source>
        <translation>No se pudo alcanzar el servicio de impresión (%1): %2</translation>
    </message>
</context>
<context>
    <name>TLeituraBalanca</name>
    <message>
        <source>Sem balança configurada</source>
        <translation>Sin báscula configurada</translation>
    </message>
    <message>
        <source>Balança desconectada</source>
        <translation>Báscula desconectada</translation>
    </message>
    <message>
        <source>Sem leitura da balança</source>
        <translation>Sin lectura de la báscula</translation>
    </message>
    <message>
        <source>Peso em movimento</source>
        <translation>Peso en movimiento</translation>
    </message>
    <message>
        <source>Peso estável</source>
        <translation>Peso estable</translation>
    </message>
    <message>
        <source>Peso não capturado: o peso estável da balança é 0.</source>
        <translation>Peso no capturado: el peso estable de la báscula es 0.</translation>
    </message>
    <message>
        <source>Balança desconectada: reconectando...</source>
        <translation>Báscula desconectada: reconectando...</translation>
    </message>
    <message>
        <source>Peso não capturado: a balança não mostra um peso estável agora (%1).</source>
        <translation>Peso no capturado: la báscula no muestra un peso estable ahora (%1).</translation>
    </message>
    <message>
        <source>Peso não capturado: esta leitura já foi capturada; aguarde a próxima leitura estável.</source>
        <translation>Peso no capturado: esta lectura ya fue capturada; espere la próxima lectura estable.</translation>
    </message>
    <message>
        <source>Peso não capturado: o peso da balança é negativo (%1).</source>
        <translation>Peso no capturado: el peso de la báscula es negativo (%1).</translation>
    </message>
</context>
<context>
    <name>TMensagemTextos</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Advertência</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
</context>
<context>
    <name>TModulo</name>
    <message>
        <source>O módulo não recebeu a conexão com o banco de dados (DBSync).</source>
        <translation>El módulo no recibió la conexión con la base de datos (DBSync).</translation>
    </message>
</context>
<context>
    <name>TPesquisaDialogo</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina por</translation>
    </message>
</context>
<context>
    <name>TQuery</name>
    <message>
        <source>A conexão da consulta não existe mais</source>
        <translation>La conexión de la consulta ya no existe</translation>
    </message>
    <message>
        <source>Parâmetro &apos;%1&apos; não encontrado</source>
        <translation>Parámetro &apos;%1&apos; no encontrado</translation>
    </message>
    <message>
        <source>A consulta não retornou um conjunto de registros</source>
        <translation>La consulta no devolvió un conjunto de registros</translation>
    </message>
    <message>
        <source>Campo &apos;%1&apos; não encontrado</source>
        <translation>Campo &apos;%1&apos; no encontrado</translation>
    </message>
    <message>
        <source>O conjunto de dados não está em modo de edição ou inserção</source>
        <translation>El conjunto de datos no está en modo de edición o inserción</translation>
    </message>
    <message>
        <source>O campo &apos;%1&apos; não pode ser modificado</source>
        <translation>El campo &apos;%1&apos; no puede ser modificado</translation>
    </message>
    <message>
        <source>Operação não permitida com o conjunto de dados fechado</source>
        <translation>Operación no permitida con el conjunto de datos cerrado</translation>
    </message>
    <message>
        <source>Operação não permitida em um conjunto de dados vazio</source>
        <translation>Operación no permitida en un conjunto de datos vacío</translation>
    </message>
    <message>
        <source>Não há instrução para gravar a alteração do registro</source>
        <translation>No hay instrucción para grabar la modificación del registro</translation>
    </message>
    <message>
        <source>Registro não encontrado ou alterado por outro usuário</source>
        <translation>Registro no encontrado o modificado por otro usuario</translation>
    </message>
    <message>
        <source>O conjunto de dados não tem instruções de atualização</source>
        <translation>El conjunto de datos no tiene instrucciones de actualización</translation>
    </message>
</context>
<context>
    <name>TRelatorioInconsistencias</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Kavro - Sistemas Corporativos - RB</source>
        <translation>Kavro - Sistemas Corporativos - RB</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>TTicketPagina</name>
    <message>
        <source>Código de verificação: %1</source>
        <translation>Código de verificación: %1</translation>
    </message>
    <message>
        <source>2ª VIA</source>
        <translation>COPIA</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>No fue posible iniciar la impresión.</translation>
    </message>
    <message>
        <source>Pesagem %1 não encontrada.</source>
        <translation>Pesaje %1 no encontrado.</translation>
    </message>
    <message>
        <source>PESAJES GENERALES</source>
        <translation>PESAJES GENERALES</translation>
    </message>
    <message>
        <source>EMPRESA</source>
        <translation>EMPRESA</translation>
    </message>
    <message>
        <source>Nº PESAJE</source>
        <translation>Nº PESAJE</translation>
    </message>
    <message>
        <source>PRODUCTO</source>
        <translation>PRODUCTO</translation>
    </message>
    <message>
        <source>CHAPA</source>
        <translation>CHAPA</translation>
    </message>
    <message>
        <source>MATRICULA</source>
        <translation>MATRICULA</translation>
    </message>
    <message>
        <source>MARCA</source>
        <translation>MARCA</translation>
    </message>
    <message>
        <source>CHOFER</source>
        <translation>CHOFER</translation>
    </message>
    <message>
        <source>C.I.</source>
        <translation>C.I.</translation>
    </message>
    <message>
        <source>CONTENEDOR</source>
        <translation>CONTENEDOR</translation>
    </message>
    <message>
        <source>CHAPA CONTENEDOR / FURGON</source>
        <translation>CHAPA CONTENEDOR / FURGON</translation>
    </message>
    <message>
        <source>PRECINTO NAVIERA</source>
        <translation>PRECINTO NAVIERA</translation>
    </message>
    <message>
        <source>PRECINTO FRIGORIFICO</source>
        <translation>PRECINTO FRIGORIFICO</translation>
    </message>
    <message>
        <source>PRECINTO ADUANA</source>
        <translation>PRECINTO ADUANA</translation>
    </message>
    <message>
        <source>PRECINTO INSPECCION</source>
        <translation>PRECINTO INSPECCION</translation>
    </message>
    <message>
        <source>FECHA / HORA</source>
        <translation>FECHA / HORA</translation>
    </message>
    <message>
        <source>PESO KG</source>
        <translation>PESO KG</translation>
    </message>
    <message>
        <source>PESO BRUTO</source>
        <translation>PESO BRUTO</translation>
    </message>
    <message>
        <source>TARA</source>
        <translation>TARA</translation>
    </message>
    <message>
        <source>LIQUIDO</source>
        <translation>NETO</translation>
    </message>
    <message>
        <source>OBSERVACIONES</source>
        <translation>OBSERVACIONES</translation>
    </message>
    <message>
        <source>FIRMA DEL CHOFER</source>
        <translation>FIRMA DEL CHOFER</translation>
    </message>
    <message>
        <source>ENCARGADO DE AREA</source>
        <translation>ENCARGADO DE AREA</translation>
    </message>
    <message>
        <source>FORNECEDOR</source>
        <translation>PROVEEDOR</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>FECHA</translation>
    </message>
    <message>
        <source>PRODUTO</source>
        <translation>PRODUCTO</translation>
    </message>
    <message>
        <source>Nº PESAGEM</source>
        <translation>Nº PESAJE</translation>
    </message>
    <message>
        <source>MOTORISTA</source>
        <translation>CHOFER</translation>
    </message>
    <message>
        <source>PLACA</source>
        <translation>MATRÍCULA</translation>
    </message>
    <message>
        <source>OPERADOR</source>
        <translation>OPERADOR</translation>
    </message>
    <message>
        <source>KG</source>
        <translation>KG</translation>
    </message>
    <message>
        <source>PESO ENTRADA</source>
        <translation>PESO ENTRADA</translation>
    </message>
    <message>
        <source>PESO SAIDA</source>
        <translation>PESO SALIDA</translation>
    </message>
    <message>
        <source>OBSERVAÇÕES</source>
        <translation>OBSERVACIONES</translation>
    </message>
    <message>
        <source>BALANÇA</source>
        <translation>BÁSCULA</translation>
    </message>
    <message>
        <source>Usuário sem permissão na empresa %1.</source>
        <translation>Usuario sin permiso en la empresa %1.</translation>
    </message>
    <message>
        <source>Pesagem %1 sem peso líquido: o ticket não pode ser impresso.</source>
        <translation>El pesaje %1 no tiene peso neto: su ticket no se puede imprimir.</translation>
    </message>
    <message>
        <source>Ticket da pesagem %1</source>
        <translation>Ticket del pesaje %1</translation>
    </message>
</context>
<context>
    <name>TTicketTexto</name>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Matrícula</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>Dpto</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Liquido</source>
        <translation>Neto</translation>
    </message>
</context>
<context>
    <name>U_AvisoPeriferico</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
</context>
<context>
    <name>U_ConexaoBalanca</name>
    <message>
        <source>O arquivo &quot;%1&quot; não foi lido: é um link simbólico, não é um arquivo comum ou pertence a outro usuário.</source>
        <translation>El archivo &quot;%1&quot; no fue leído: es un enlace simbólico, no es un archivo común o pertenece a otro usuario.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta &quot;%1&quot;: o arquivo PORT.INI não será lido nem gravado.</source>
        <translation>No fue posible crear la carpeta &quot;%1&quot;: el archivo PORT.INI no será leído ni grabado.</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; não é uma pasta do usuário (pertence a outro usuário ou é um link simbólico): o arquivo PORT.INI não será lido nem gravado.</source>
        <translation>La carpeta &quot;%1&quot; no es una carpeta del usuario (pertenece a otro usuario o es un enlace simbólico): el archivo PORT.INI no será leído ni grabado.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>El puerto de comunicación configurado &quot;%1&quot; no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Endereço da balança não informado.</source>
        <translation>Dirección de la báscula no informada.</translation>
    </message>
    <message>
        <source>Porta TCP inválida.</source>
        <translation>Puerto TCP inválido.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2
%3</source>
        <translation>No fue posible abrir el puerto de comunicación &quot;%1:%2
%3</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.
Entre em contato com o suporte técnico!</source>
        <translation>Dispositivo desconocido.
¡Póngase en contacto con el soporte técnico!</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Báscula no encontrada! ¡Verifique si la báscula está encendida y conectada a la estación de trabajo!</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
</context>
</TS>
