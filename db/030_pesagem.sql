-- Weighing, expedition and peripheral tables.

SET ROLE :"kavro_owner";

------------------------------------------------------------------------------------------------------------------
-- kavro_pec: categories, gate control, parameters, weighings
------------------------------------------------------------------------------------------------------------------

CREATE TABLE kavro_pec.categoria_pesagem (
    id_categoria_pesagem          numeric(6) NOT NULL CONSTRAINT categoria_pesagem_pk PRIMARY KEY,
    descricao                     varchar(60) NOT NULL,
    confere_faturamento           numeric(1) DEFAULT 0,  -- compared with what was loaded and invoiced
    informa_classificacao_graos   numeric(1) DEFAULT 0,  -- grain classification required
    informa_doc_controle          numeric(1) DEFAULT 0,  -- control document shown
    conferir_peso_bruto           numeric(1) DEFAULT 0,  -- check weighing of the gross weight
    conferir_tara                 numeric(1) DEFAULT 0,  -- check weighing of the tare
    utiliza_ctrl_pesagem_parcial  numeric(1) DEFAULT 0,  -- exit/entry items
    pesagem_local_embarque        numeric(1) DEFAULT 0   -- weighed at the loading places
);

-- Rights of a database user in a category; no row = no access.
CREATE TABLE kavro_pec.categoria_pesagem_usuario (
    id_categoria_pesagem            numeric(6) NOT NULL
                                    CONSTRAINT categoria_pesagem_usuario_categoria_fk REFERENCES kavro_pec.categoria_pesagem,
    usuario                         varchar(63) NOT NULL,
    permite_alterar_peso_balancao   numeric(1) DEFAULT 0,  -- may type weights and dates
    permite_conferir_pesagem        numeric(1) DEFAULT 0,  -- may record check weighings
    permite_estornar_peso_balancao  numeric(1) DEFAULT 0,  -- may reverse a captured weight
    CONSTRAINT categoria_pesagem_usuario_pk PRIMARY KEY (id_categoria_pesagem, usuario)
);

-- Parameters of the weighing per company.
CREATE TABLE kavro_pec.parametros (
    codigo_empresa               numeric(4) NOT NULL CONSTRAINT parametros_pec_pk PRIMARY KEY
                                 CONSTRAINT parametros_pec_empresa_fk REFERENCES kavro_fis.empresa,
    balanca                      varchar(30),            -- scale model when the workstation has no settings
    obrigatorio_entrada_veiculo  numeric(1) DEFAULT 0     -- 1 = a weighing needs a valid gate entry
);

-- Gate control: arrival, entry and exit of vehicles (data_saida null while inside the plant).
CREATE SEQUENCE kavro_pec.sq_controle_veiculo;
CREATE TABLE kavro_pec.controle_veiculo (
    sequencial_controle_veiculo  numeric(12) DEFAULT nextval('kavro_pec.sq_controle_veiculo') NOT NULL
                                 CONSTRAINT controle_veiculo_pk PRIMARY KEY,
    codigo_empresa               numeric(4) NOT NULL CONSTRAINT controle_veiculo_empresa_fk REFERENCES kavro_fis.empresa,
    placa_veiculo                varchar(10) NOT NULL,
    motorista                    varchar(100),
    destino                      varchar(100),
    data_chegada                 timestamp(0),
    data_entrada                 timestamp(0),
    data_saida                   timestamp(0)
);
CREATE INDEX controle_veiculo_placa_ix ON kavro_pec.controle_veiculo (replace(placa_veiculo, ' ', ''), codigo_empresa)
    WHERE data_saida IS NULL;

CREATE SEQUENCE kavro_pec.sq_pesagem;
CREATE TABLE kavro_pec.pesagem (
    id_pesagem                      numeric(12) NOT NULL CONSTRAINT pesagem_pk PRIMARY KEY,
    placa                           varchar(10),
    uf_placa                        varchar(2),
    peso_bruto                      numeric(14, 3) DEFAULT 0 NOT NULL,
    data_peso_bruto                 timestamp(0),
    tara                            numeric(14, 3) DEFAULT 0 NOT NULL,
    data_tara                       timestamp(0),
    peso_liquido                    numeric(14, 3) DEFAULT 0,
    id_categoria_pesagem            numeric(6) NOT NULL
                                    CONSTRAINT pesagem_categoria_fk REFERENCES kavro_pec.categoria_pesagem,
    data_criacao                    timestamp(0) NOT NULL,   -- the date only
    observacao                      text,
    codigo_empresa                  numeric(4) NOT NULL CONSTRAINT pesagem_empresa_fk REFERENCES kavro_fis.empresa,
    usuario                         varchar(63),
    transportadora                  varchar(100),
    marca_caminhao                  varchar(60),
    motorista                       varchar(100),
    identidade                      varchar(30),
    diferenca_peso_tara             numeric(14, 3),
    usuario_divergencia_tara        varchar(63),
    justificativa_divergencia_tara  varchar(1020),
    numero_container                varchar(30),
    placa_container                 varchar(10),
    uf_placa_container              varchar(2),
    umidade                         numeric(7, 3),
    ard_avar                        numeric(7, 3),
    impureza                        numeric(7, 3),
    esverdeado                      numeric(7, 3),
    documento_controle              varchar(30),
    justificativa_tara              text,
    peso_bruto_conferencia          numeric(14, 3),
    peso_tara_conferencia           numeric(14, 3),
    data_conferencia_bruto          timestamp(0),
    data_conferencia_tara           timestamp(0),
    usuario_conferencia_bruto       varchar(63),
    usuario_conferencia_tara        varchar(63),
    observacao_conferencia          text,
    sequencial_controle_veiculo     numeric(12)
                                    CONSTRAINT pesagem_controle_veiculo_fk REFERENCES kavro_pec.controle_veiculo,
    peso_bruto_parcial              numeric(14, 3) DEFAULT 0,
    data_peso_bruto_parcial         timestamp(0),
    local_pesagem_parcial           numeric(1) CONSTRAINT pesagem_local_parcial_ck CHECK (local_pesagem_parcial IN (1, 2)),
    local_pesagem_final             numeric(1) CONSTRAINT pesagem_local_final_ck CHECK (local_pesagem_final IN (1, 2)),
    data_encerramento_manual        timestamp(0),
    usuario_encerramento_manual     varchar(63),
    cancelado                       numeric(1) DEFAULT 0 CONSTRAINT pesagem_cancelado_ck CHECK (cancelado IN (0, 1)),
    usuario_cancelamento            varchar(63),
    data_cancelamento               timestamp(0),
    usuario_alteracao               varchar(63),   -- kept by a trigger
    data_alteracao                  timestamp(0)
);
-- The list: company, category and creation date; the plate look-ups; one weighing per gate entry.
CREATE INDEX pesagem_lista_ix ON kavro_pec.pesagem (codigo_empresa, id_categoria_pesagem, data_criacao);
CREATE INDEX pesagem_placa_ix ON kavro_pec.pesagem (placa);
CREATE INDEX pesagem_placa_sem_espaco_ix ON kavro_pec.pesagem (replace(placa, ' ', ''));
CREATE UNIQUE INDEX pesagem_controle_veiculo_uk ON kavro_pec.pesagem (sequencial_controle_veiculo)
    WHERE sequencial_controle_veiculo IS NOT NULL;

-- Exit and entry weighings of a truck within one weighing.
CREATE SEQUENCE kavro_pec.sq_pesagem_item;
CREATE TABLE kavro_pec.pesagem_item (
    id_pesagem_item        numeric(12) NOT NULL CONSTRAINT pesagem_item_pk PRIMARY KEY,
    id_pesagem             numeric(12) NOT NULL CONSTRAINT pesagem_item_pesagem_fk REFERENCES kavro_pec.pesagem,
    data_saida             timestamp(0),
    peso_saida             numeric(14, 3),
    usuario_saida          varchar(63),
    data_entrada           timestamp(0),
    peso_entrada           numeric(14, 3),
    usuario_entrada        varchar(63),
    justificativa          varchar(1020),
    usuario_justificativa  varchar(63),
    data_justificativa     timestamp(0)
);
CREATE INDEX pesagem_item_pesagem_ix ON kavro_pec.pesagem_item (id_pesagem);

------------------------------------------------------------------------------------------------------------------
-- kavro_ven: sales parameters, load lists, orders, receptions
------------------------------------------------------------------------------------------------------------------

CREATE TABLE kavro_ven.parametros (
    codigo_empresa                 numeric(4) NOT NULL CONSTRAINT parametros_ven_pk PRIMARY KEY
                                   CONSTRAINT parametros_ven_empresa_fk REFERENCES kavro_fis.empresa,
    peso_maximo_balancao           numeric(14, 3),  -- allowed divergence above the loaded weight, kg
    peso_minimo_balancao           numeric(14, 3),  -- allowed divergence below the loaded weight, kg
    tara_minima_balancao           numeric(14, 3),
    tara_maxima_balancao           numeric(14, 3),
    desabilitar_pesagem_balancao   numeric(1) DEFAULT 0,
    percentual_tolerancia_tara     numeric(7, 3),   -- % of the registered tare
    percentual_tolerancia_carga    numeric(7, 3),
    permite_pesagem_mult_romaneio  numeric(1) DEFAULT 0,
    email_dest_tara_logistica      varchar(4000),
    id_auto_texto_tara_logistica   numeric(12),     -- kavro.auto_texto; 0 or null = no tare notification
    peso_medio_gancho              numeric(14, 3),  -- average weight of a carcass hook, kg
    peso_medio_pallet              numeric(14, 3),  -- average weight of a pallet, kg
    ativar_peso_pallet_expedicao   numeric(1) DEFAULT 0
);

-- Load lists. A master (sequencial_romaneio_mestre null) is tied to its weighing by id_pesagem; its children
-- point to it.
CREATE SEQUENCE kavro_ven.sq_romaneio;
CREATE TABLE kavro_ven.romaneio (
    sequencial_romaneio           numeric(12) DEFAULT nextval('kavro_ven.sq_romaneio') NOT NULL
                                  CONSTRAINT romaneio_pk PRIMARY KEY,
    sequencial_romaneio_mestre    numeric(12) CONSTRAINT romaneio_mestre_fk REFERENCES kavro_ven.romaneio,
    id_pesagem                    numeric(12) CONSTRAINT romaneio_pesagem_fk REFERENCES kavro_pec.pesagem,
    codigo_empresa                numeric(4) NOT NULL CONSTRAINT romaneio_empresa_fk REFERENCES kavro_fis.empresa,
    data_romaneio                 timestamp(0),
    codigo_veiculo                numeric(8) CONSTRAINT romaneio_veiculo_fk REFERENCES kavro_fro.equipamento,
    placa_veiculo                 varchar(10),
    quantidade_gancho             numeric(8),
    quantidade_pallet             numeric(8),
    -- divergence between the weighing and the loaded weight, and its release
    diferenca_peso                numeric(14, 3),
    data_liberacao_peso           timestamp(0),
    usuario_liberacao_peso        varchar(63),
    justificativa_liberacao_peso  varchar(1020),
    -- seals, printed on the ticket
    lacre_navio                   varchar(30),
    lacre_inspecao                varchar(30),
    numero_lacre_agencia          varchar(30),
    numero_container              varchar(30),
    numero_lacre                  varchar(30),
    CONSTRAINT romaneio_mestre_ck CHECK (sequencial_romaneio_mestre <> sequencial_romaneio)
);
CREATE INDEX romaneio_pesagem_ix ON kavro_ven.romaneio (id_pesagem);
CREATE INDEX romaneio_mestre_ix ON kavro_ven.romaneio (sequencial_romaneio_mestre);

-- Sales orders of a load list; expedido 1 = shipped; situacao 'A' open, 'F' invoiced, 'C' cancelled.
CREATE SEQUENCE kavro_ven.sq_pedido;
CREATE TABLE kavro_ven.pedido (
    sequencial_pedido    numeric(12) DEFAULT nextval('kavro_ven.sq_pedido') NOT NULL CONSTRAINT pedido_pk PRIMARY KEY,
    sequencial_romaneio  numeric(12) CONSTRAINT pedido_romaneio_fk REFERENCES kavro_ven.romaneio,
    codigo_empresa       numeric(4) NOT NULL CONSTRAINT pedido_empresa_fk REFERENCES kavro_fis.empresa,
    id_entidade_cliente  numeric(12) CONSTRAINT pedido_cliente_fk REFERENCES kavro_ven.entidade,
    data_pedido          timestamp(0),
    expedido             numeric(1) DEFAULT 0 CONSTRAINT pedido_expedido_ck CHECK (expedido IN (0, 1)),
    situacao             varchar(1) DEFAULT 'A' NOT NULL CONSTRAINT pedido_situacao_ck CHECK (situacao IN ('A', 'F', 'C'))
);
CREATE INDEX pedido_romaneio_ix ON kavro_ven.pedido (sequencial_romaneio);

CREATE SEQUENCE kavro_ven.sq_item_pedido;
CREATE TABLE kavro_ven.item_pedido (
    sequencial_item_pedido  numeric(12) DEFAULT nextval('kavro_ven.sq_item_pedido') NOT NULL
                            CONSTRAINT item_pedido_pk PRIMARY KEY,
    sequencial_pedido       numeric(12) NOT NULL CONSTRAINT item_pedido_pedido_fk REFERENCES kavro_ven.pedido,
    descricao_produto       varchar(100),
    quantidade              numeric(14, 3),
    quantidade_peso_bruto   numeric(14, 3),  -- shipped gross weight, kg
    quantidade_peso_liquido numeric(14, 3),
    expedido                numeric(1) DEFAULT 0 CONSTRAINT item_pedido_expedido_ck CHECK (expedido IN (0, 1))
);
CREATE INDEX item_pedido_pedido_ix ON kavro_ven.item_pedido (sequencial_pedido);

CREATE TABLE kavro_ven.recepcao_produto (
    id_recepcao_produto  numeric(12) NOT NULL CONSTRAINT recepcao_produto_pk PRIMARY KEY,
    codigo_empresa       numeric(4) NOT NULL CONSTRAINT recepcao_produto_empresa_fk REFERENCES kavro_fis.empresa,
    id_pesagem           numeric(12) CONSTRAINT recepcao_produto_pesagem_fk REFERENCES kavro_pec.pesagem,
    data_recepcao        timestamp(0),
    descricao            varchar(200)
);
CREATE INDEX recepcao_produto_pesagem_ix ON kavro_ven.recepcao_produto (id_pesagem);

------------------------------------------------------------------------------------------------------------------
-- kavro_mat: outbound invoices
------------------------------------------------------------------------------------------------------------------

CREATE TABLE kavro_mat.nota_saida (
    sequencial_nota_saida  numeric(12) NOT NULL CONSTRAINT nota_saida_pk PRIMARY KEY,
    codigo_empresa         numeric(4) NOT NULL CONSTRAINT nota_saida_empresa_fk REFERENCES kavro_fis.empresa,
    nota_saida             numeric(9) NOT NULL,   -- invoice number
    serie                  varchar(3) DEFAULT '1' NOT NULL,
    data_emissao           timestamp(0) NOT NULL,
    id_pesagem             numeric(12) CONSTRAINT nota_saida_pesagem_fk REFERENCES kavro_pec.pesagem,
    valor_total            numeric(15, 2),
    CONSTRAINT nota_saida_numero_uk UNIQUE (codigo_empresa, serie, nota_saida)
);
CREATE INDEX nota_saida_pesagem_ix ON kavro_mat.nota_saida (id_pesagem);

------------------------------------------------------------------------------------------------------------------
-- kavro_pcp: pallets and peripheral settings
------------------------------------------------------------------------------------------------------------------

CREATE TABLE kavro_pcp.tipo_pallet (
    id_tipo_pallet  numeric(6) NOT NULL CONSTRAINT tipo_pallet_pk PRIMARY KEY,
    descricao       varchar(60) NOT NULL,
    peso_tara       numeric(10, 3) NOT NULL
);

-- A pallet shipped with an order item; tara, when set, replaces the type's tare.
CREATE TABLE kavro_pcp.pallet (
    id_pallet               numeric(12) NOT NULL CONSTRAINT pallet_pk PRIMARY KEY,
    id_tipo_pallet          numeric(6) NOT NULL CONSTRAINT pallet_tipo_fk REFERENCES kavro_pcp.tipo_pallet,
    sequencial_item_pedido  numeric(12) CONSTRAINT pallet_item_pedido_fk REFERENCES kavro_ven.item_pedido,
    tara                    numeric(10, 3)
);
CREATE INDEX pallet_item_pedido_ix ON kavro_pcp.pallet (sequencial_item_pedido);

-- Scale models.
CREATE TABLE kavro_pcp.balanca (
    id_balanca                  numeric(6) NOT NULL CONSTRAINT balanca_pk PRIMARY KEY,
    nome_modelo_balanca         varchar(30) NOT NULL,
    rotina                      varchar(10),          -- G = generic reader, else the brand routine
    forma_envio_peso            numeric(2),
    posicao_inicio_seq_pesagem  numeric(4),
    tamanho_seq_pesagem         numeric(4)
);

-- Peripheral settings of a workstation (estacao) in a company. Columns of the scale exist here and in
-- parametro_balanca_item with the same names; the item's value wins where it has one.
CREATE TABLE kavro_pcp.parametro_balanca (
    id_parametro_balanca            numeric(12) NOT NULL CONSTRAINT parametro_balanca_pk PRIMARY KEY,
    codigo_empresa                  numeric(4) NOT NULL CONSTRAINT parametro_balanca_empresa_fk REFERENCES kavro_fis.empresa,
    estacao                         varchar(60) NOT NULL,
    balanca                         varchar(30),
    -- scale (item over terminal)
    armazena_buffer                 numeric(1),
    porta                           varchar(60),
    sleep                           numeric(6),
    caracter_estab                  varchar(5),
    caracter_zerada                 varchar(5),
    mascara_string_peso             varchar(30),
    utiliza_estabilizacao_balanca   numeric(1),
    tamanho_string                  numeric(4),
    numero_decimais                 numeric(2),
    inicio_string                   numeric(3),
    fim_string                      numeric(3),
    posicoes_peso                   numeric(4),
    posicoes_estab                  numeric(4),
    quantidade_verificacao_peso     numeric(4),
    variacao_verificacao_peso       numeric(10, 3),
    bits_segundos                   numeric(6),
    bits_dados                      numeric(1),
    bits_parada                     numeric(2, 1),
    paridade                        varchar(10),
    controle_fluxo                  varchar(10),
    intervalo_peso                  numeric(6),
    -- terminal only
    utiliza_estabilizacao_balancao  numeric(1),
    casas_decimais_arredonda_peso   numeric(2),
    porta_leitor                    varchar(60),
    tipo_leitor                     varchar(30),
    string_inicio_leitor            varchar(10),
    string_fim_leitor               varchar(10),
    bits_segundos_leitor            numeric(6),
    bits_dados_leitor               numeric(1),
    bits_parada_leitor              numeric(2, 1),
    paridade_leitor                 varchar(10),
    controle_fluxo_leitor           varchar(10),
    enviar_feedback_leitor_serial   numeric(1),
    ativa_leitor_2                  numeric(1),
    porta_leitor_2                  varchar(60),
    tipo_leitor_2                   varchar(30),
    string_inicio_leitor_2          varchar(10),
    string_fim_leitor_2             varchar(10),
    bits_segundos_leitor_2          numeric(6),
    bits_dados_leitor_2             numeric(1),
    bits_parada_leitor_2            numeric(2, 1),
    paridade_leitor_2               varchar(10),
    controle_fluxo_leitor_2         varchar(10),
    env_feedback_leitor_serial_2    numeric(1),
    tamanho_string_leitor_2         numeric(4),
    utiliza_leitor_ph               numeric(1),
    porta_leitor_ph                 varchar(60),
    tipo_leitor_ph                  varchar(30),
    bits_segundos_leitor_ph         numeric(6),
    bits_dados_leitor_ph            numeric(1),
    bits_parada_leitor_ph           numeric(2, 1),
    paridade_leitor_ph              varchar(10),
    controle_fluxo_leitor_ph        varchar(10),
    string_inicio_leitor_ph         varchar(10),
    string_fim_leitor_ph            varchar(10),
    tamanho_string_leitor_ph        numeric(4),
    tamanho_medicao_ph              numeric(4),
    posicao_inicio_medicao_ph       numeric(4),
    numero_decimais_medicao_ph      numeric(2),
    usa_spool_impressao_etiqueta    numeric(1),
    terminal_sem_porta_serial       numeric(1),
    utiliza_rfid                    numeric(1),
    equip_clas_utiliza              numeric(1),
    equip_clas_confirmacao_auto     numeric(1),
    equip_clas_carc_ini_str         varchar(10),
    equip_clas_carc_fim_str         varchar(10),
    equip_clas_porta                varchar(60),
    equip_clas_bits_segundos        numeric(6),
    equip_clas_bits_dados           numeric(1),
    equip_clas_bits_parada          numeric(2, 1),
    equip_clas_paridade             varchar(10),
    equip_clas_controle_fluxo       varchar(10),
    equip_clas_inicio_toucinho      numeric(4),
    equip_clas_tamanho_toucinho     numeric(4),
    equip_clas_inicio_lombo         numeric(4),
    equip_clas_tamanho_lombo        numeric(4),
    equip_clas_inicio_pcm           numeric(4),
    equip_clas_tamanho_pcm          numeric(4),
    trocar_prod_balanca_zerada      numeric(1),
    porta_impressora_1              varchar(60),
    porta_impressora_2              varchar(60),
    terminal_dif                    numeric(1),
    CONSTRAINT parametro_balanca_estacao_uk UNIQUE (codigo_empresa, estacao)
);

-- One scale of a workstation; padrao 1 (or null) marks the default one.
CREATE TABLE kavro_pcp.parametro_balanca_item (
    id_parametro_balanca_item      numeric(12) NOT NULL CONSTRAINT parametro_balanca_item_pk PRIMARY KEY,
    id_parametro_balanca           numeric(12) NOT NULL
                                   CONSTRAINT parametro_balanca_item_terminal_fk REFERENCES kavro_pcp.parametro_balanca,
    id_balanca                     numeric(6) CONSTRAINT parametro_balanca_item_balanca_fk REFERENCES kavro_pcp.balanca,
    descricao                      varchar(60),
    padrao                         numeric(1),
    comunicacao                    varchar(1),   -- S serial port, I TCP
    ip                             varchar(60),
    ip_porta                       numeric(5),
    detectar_porta_serial          numeric(1) DEFAULT 0,
    tamanho_buffer                 numeric(4),
    forma_envio_peso               numeric(2),
    posicao_inicio_seq_pesagem     numeric(4),
    tamanho_seq_pesagem            numeric(4),
    comando_leitura_balanca        numeric(4),
    protocolo_captura_peso         numeric(2),
    -- scale (item over terminal)
    armazena_buffer                numeric(1),
    porta                          varchar(60),
    sleep                          numeric(6),
    caracter_estab                 varchar(5),
    caracter_zerada                varchar(5),
    mascara_string_peso            varchar(30),
    utiliza_estabilizacao_balanca  numeric(1),
    tamanho_string                 numeric(4),
    numero_decimais                numeric(2),
    inicio_string                  numeric(3),
    fim_string                     numeric(3),
    posicoes_peso                  numeric(4),
    posicoes_estab                 numeric(4),
    quantidade_verificacao_peso    numeric(4),
    variacao_verificacao_peso      numeric(10, 3),
    bits_segundos                  numeric(6),
    bits_dados                     numeric(1),
    bits_parada                    numeric(2, 1),
    paridade                       varchar(10),
    controle_fluxo                 varchar(10),
    intervalo_peso                 numeric(6),
    -- last serial port stored by the port detection
    data_alteracao_porta           timestamp(0),
    usuario_alteracao_porta        varchar(63)
);
CREATE INDEX parametro_balanca_item_terminal_ix ON kavro_pcp.parametro_balanca_item (id_parametro_balanca);

------------------------------------------------------------------------------------------------------------------
-- Texts shown for violations of these constraints
------------------------------------------------------------------------------------------------------------------

INSERT INTO kavro.mensagem_constraint (nome_constraint, mensagem, mensagem_dependente) VALUES
    ('pesagem_pk', 'Número de pesagem já utilizado! Grave novamente.', NULL),
    ('pesagem_categoria_fk', 'Categoria de pesagem não cadastrada!', NULL),
    ('pesagem_controle_veiculo_fk', 'Controle de Veículo não cadastrado no Sistema!', NULL),
    ('pesagem_controle_veiculo_uk', 'Controle de Veículo já vinculado a outra pesagem!', NULL),
    ('pesagem_item_pesagem_fk', NULL, 'A pesagem possui pesagens de saída/entrada e não pode ser excluída.'),
    ('romaneio_pesagem_fk', NULL, 'A pesagem está vinculada a um romaneio e não pode ser excluída.'),
    ('recepcao_produto_pesagem_fk', NULL, 'A pesagem está vinculada a uma recepção de produtos e não pode ser excluída.'),
    ('nota_saida_pesagem_fk', NULL, 'A pesagem está vinculada a uma nota de saída e não pode ser excluída.');
