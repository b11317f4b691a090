-- Demo data of one plant. Weighings are dated relative to CURRENT_DATE, so the list's default range (the last
-- seven days) shows them. The figures below are relied upon by the database tests.
--
-- Companies: 1 (logo, mail), 2 (mail, gate entry required, several load lists per weighing), 3 (no mail; only
-- administrators see it).
-- Users:  operator    companies 1 and 2; no restrictions; rights differ per category; cannot release
--         supervisor  administrator (all companies, all rights); releases divergences; superiors with e-mail
--         restricted  company 1 only; insert, update and delete restricted; no staff superiors
-- Categories: 1 compared with invoicing + check weighings, 2 grain classification + control document,
--   3 compared + exit/entry items, 4 compared + loading places, 5 plain, 6 control document, supervisor only.
-- Weighings (company 1 unless said; d-N = created N days ago):
--   1 pending, tare only, load list without shipped order: status L
--   2 pending without weights: status A; uses gate entry 503
--   3 pending, load list partly shipped: status E          4 pending, all shipped: status C; tare outside the
--     tolerance with justification and a queued notification
--   5 closed, divergent: loaded 25360 kg (two rows: 21210 + 4150), net 27000, difference 1640 not released
--   6 closed, divergent 450 kg and released; invoiced (own order); gate entry exited (locked)
--   7 closed within limits; invoiced through a child load list
--   8 cancelled            9 closed d-20 (outside the range)     10 closed, product reception (cannot cancel)
--  11 pending grain (gross only)     12 closed grain, outbound invoice (cannot cancel)
--  13 pending with items: within limits, divergent and justified, open (register has two rows for its plate)
--  14 pending with a divergent item without justification     15 loading place: partial gross only
--  16 loading place closed by hand   17 loading place, two places     18 company 2, differences +100/-100
--  19 company 2 pending    20 cancelled    21 category 6, plate of an inactive vehicle    22 closed, cancellable
--  23 pending d-16         24 closed, divergent below (-200 kg)    25 company 3
--  26 closed, plate typed with a dash (matches no register row)

SET ROLE :"kavro_owner";

INSERT INTO kavro.config_kavro (id_config, nome_sistema, arquivo_balancao, layout_ticket_balancao,
                                utiliza_validacao_carga_exped, calculo_faturamento)
VALUES (1, 'Kavro', NULL, 'LAYOUT_C', 1, 'METODO_C');

INSERT INTO kavro_mat.estado (uf, nome) VALUES
    ('.', 'Não informado'), ('AC', 'Acre'), ('AL', 'Alagoas'), ('AM', 'Amazonas'), ('AP', 'Amapá'), ('BA', 'Bahia'),
    ('CE', 'Ceará'), ('DF', 'Distrito Federal'), ('ES', 'Espírito Santo'), ('GO', 'Goiás'), ('MA', 'Maranhão'),
    ('MG', 'Minas Gerais'), ('MS', 'Mato Grosso do Sul'), ('MT', 'Mato Grosso'), ('PA', 'Pará'), ('PB', 'Paraíba'),
    ('PE', 'Pernambuco'), ('PI', 'Piauí'), ('PR', 'Paraná'), ('RJ', 'Rio de Janeiro'), ('RN', 'Rio Grande do Norte'),
    ('RO', 'Rondônia'), ('RR', 'Roraima'), ('RS', 'Rio Grande do Sul'), ('SC', 'Santa Catarina'), ('SE', 'Sergipe'),
    ('SP', 'São Paulo'), ('TO', 'Tocantins');

-- Companies. The logo is a 48x24 PNG. Mail goes to a local SMTP server without authentication.
INSERT INTO kavro_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, endereco, numero, bairro, cidade, uf,
                               cep, fone, logotipo, smtp, pop3, porta, mail_faturamento_saida, senha_faturamento,
                               possui_conexao_segura_ssl, utiliza_autenticacao_servidor, gravar_senha_autenticacao)
VALUES
    (1, 'Frigorífico Kavro Ltda', 'Kavro Carnes', '12.345.678/0001-90', 'Rodovia BR-153, Km 12', 's/n',
     'Distrito Industrial', 'Rio Verde', 'GO', '75900-000', '(64) 3620-1000',
     decode('iVBORw0KGgoAAAANSUhEUgAAADAAAAAYCAIAAAAzn+mLAAAAZklEQVR42mMQ0cgbVIhh1EGkO+g/EsAjOygcRGvXkOYgOriGBAfRxzXEOohuriHKQfR0DWEH0dk1xDpoEJVDgy6EBl0aGoy5bDCWQ4OxpB6MddmA1fajDTRUB+2T0xhUaNRBQ85BAA1yMnXWHn8BAAAAAElFTkSuQmCC', 'base64'),
     '127.0.0.1', 110, :'smtp_port', 'balanca@frigorifico-kavro.local', NULL, 0, 0, 0),
    (2, 'Kavro Alimentos S.A.', 'Kavro Alimentos', '23.456.789/0001-01', 'Avenida das Indústrias', '1500',
     'Jardim Industrial', 'Goiânia', 'GO', '74000-000', '(62) 3201-2000', NULL,
     '127.0.0.1', 110, :'smtp_port', 'expedicao@kavro-alimentos.local', NULL, 0, 0, 0),
    (3, 'Kavro Comercial Exportadora Ltda', 'Kavro Export', '34.567.890/0001-12', 'Rua do Porto', '45',
     'Centro', 'Santos', 'SP', '11010-000', '(13) 3219-3000', NULL,
     NULL, NULL, NULL, NULL, NULL, 0, 0, 0);

INSERT INTO kavro.usuario (username, nome, codigo_empresa_padrao, no_insert, no_update, no_delete) VALUES
    (:'operator_user', 'Operador da Balança', 1, 0, 0, 0),
    (:'supervisor_user', 'Carlos Supervisor', 1, 0, 0, 0),
    (:'restricted_user', 'Usuário de Consulta', 1, 1, 1, 1);

INSERT INTO kavro.usuario_empresa (username, codigo_empresa) VALUES
    (:'operator_user', 1), (:'operator_user', 2), (:'restricted_user', 1);

-- Message templates: 1 with placeholders (some written in lower or mixed case), 2 without any.
INSERT INTO kavro.auto_texto (id_auto_texto, descricao, assunto, mensagem) VALUES
    (1, 'Divergência de tara - logística', 'Divergência de tara na balança',
     'O caminhão <PLACA_VEICULO> foi pesado com tara de <TARA_PESAGEM> kg; a tara cadastrada é <tara_veiculo> kg '
     || '(diferença de <Diferenca_Tara> kg).' || chr(13) || 'Motivo informado: <MOTIVO_LIBERACAO>'),
    (2, 'Divergência de tara - aviso simples', 'Divergência de tara',
     'Foi registrada uma pesagem com tara divergente do cadastro do veículo.');

INSERT INTO kavro.processo_notificacao (id_processo_notificacao, descricao, remetente_default, ativo) VALUES
    (1, 'Avisos gerais', 'sistema@frigorifico-kavro.local', 1),
    (5, 'Divergência de tara - logística', 'notify@frigorifico-kavro.local', 1);

-- Accounting: chart of accounts and documents waiting to be accounted. For company 1 they give four
-- inconsistencies (documents 2 and 3), for company 2 two (document 5).
INSERT INTO kavro_fis.plano_conta (codigo_empresa, conta, descricao, analitica, ativa) VALUES
    (1, '1.1', 'Ativo circulante', 0, 1),
    (1, '1.1.01', 'Caixa', 1, 1),
    (1, '3.1.01', 'Receita de vendas', 1, 1),
    (1, '4.1.09', 'Despesas diversas (encerrada)', 1, 0),
    (2, '3.1.01', 'Receita de vendas', 1, 1);

INSERT INTO kavro_fis.contabilizacao_pendente (id_contabilizacao, codigo_empresa, data, chave, especie, documento,
                                               conta_debito, conta_credito, valor) VALUES
    (1, 1, CURRENT_DATE - 1, 'NFS-55001', 'NFS', '55001', '1.1.01', '3.1.01', 15000.00),
    (2, 1, CURRENT_DATE - 1, 'NFS-55002', 'NFS', '55002', '1.1.99', '3.1.01', 800.00),
    (3, 1, CURRENT_DATE, 'REC-7001', 'REC', '7001', '1.1', '4.1.09', 0),
    (4, 1, CURRENT_DATE - 5, 'NFS-54990', 'NFS', '54990', '1.1.99', '3.1.01', 120.00),
    (5, 2, CURRENT_DATE, 'NFS-880', 'NFS', '880', '1.1.01', '9.9.99', 430.00);
UPDATE kavro_fis.contabilizacao_pendente SET contabilizado = 1 WHERE id_contabilizacao = 4;

------------------------------------------------------------------------------------------------------------------
-- Entities, staff, e-mail addresses
------------------------------------------------------------------------------------------------------------------

INSERT INTO kavro_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_pessoa) VALUES
    (8001, 'Supermercados Boa Compra Ltda', '45.678.901/0001-23', 'J'),
    (8002, 'Distribuidora Sul de Carnes S.A.', '56.789.012/0001-34', 'J'),
    (8003, 'Antônio Ferreira (motorista terceiro)', '123.456.789-00', 'F'),
    (9001, 'João da Silva', '111.222.333-44', 'F'),
    (9002, 'Operador da Balança', '222.333.444-55', 'F'),
    (9003, 'Carlos Supervisor', '333.444.555-66', 'F'),
    (9004, 'Marina Gerente de Logística', '444.555.666-77', 'F'),
    (9005, 'Roberto Diretor Industrial', '555.666.777-88', 'F'),
    (9006, 'Usuário de Consulta', '666.777.888-99', 'F'),
    (9007, 'Pedro Almeida', '777.888.999-00', 'F');

INSERT INTO kavro_rh.funcionario (codigo_funcionario, id_entidade, nome, username, codigo_empresa,
                                  libera_carregamento_divergente) VALUES
    (1, 9001, 'João da Silva', NULL, 1, 0),
    (2, 9002, 'Operador da Balança', :'operator_user', 1, 0),
    (3, 9003, 'Carlos Supervisor', :'supervisor_user', 1, 1),
    (4, 9004, 'Marina Gerente de Logística', NULL, 1, 1),
    (5, 9005, 'Roberto Diretor Industrial', NULL, 1, 0),
    (6, 9006, 'Usuário de Consulta', :'restricted_user', 1, 0),
    (7, 9007, 'Pedro Almeida', NULL, 1, 0);

-- The supervisor reports to the logistics manager and the plant director; the operator to the supervisor.
INSERT INTO kavro_rh.funcionario_subordinado (codigo_funcionario, codigo_subordinado) VALUES
    (4, 3), (5, 3), (3, 2);

INSERT INTO kavro_ven.entidade_email (id_entidade, email, tipo_mail) VALUES
    (9002, 'operador@frigorifico-kavro.local', 'PE'),
    (9003, 'supervisor@frigorifico-kavro.local', 'PE'),
    (9004, 'marina.logistica@frigorifico-kavro.local', 'PE'),
    (9005, 'roberto.diretor@frigorifico-kavro.local', 'PE'),
    (9005, 'diretoria@frigorifico-kavro.local', 'PE'),
    (9005, 'roberto.pessoal@example.com', 'PA'),
    (8001, 'compras@boacompra.example.com', 'CO');

------------------------------------------------------------------------------------------------------------------
-- Fleet
------------------------------------------------------------------------------------------------------------------

-- Fleet types: 1 both limits, 2 limits 0, 3 only the upper limit, 4 no limits.
INSERT INTO kavro_fro.tipo_frota (codigo_tipo, descricao, peso_maximo_frota_balancao, peso_minimo_frota_balancao) VALUES
    (1, 'Carreta frigorífica', 300, 200),
    (2, 'Caminhão truck', 0, 0),
    (3, 'Bitrem', 500, 0),
    (4, 'Caminhão toco', NULL, NULL);

INSERT INTO kavro_fro.marca (codigo_marca, descricao) VALUES
    (1, 'VOLVO'), (2, 'SCANIA'), (3, 'MERCEDES-BENZ'), (4, 'VOLKSWAGEN'), (5, 'IVECO');

INSERT INTO kavro_fro.proprietario (codigo_proprietario, descricao, cpf_cnpj) VALUES
    (1, 'Transportadora Rio Verde Ltda', '67.890.123/0001-45'),
    (2, 'TransKavro Logística Ltda', '78.901.234/0001-56'),
    (3, 'Frota própria', NULL);

-- Vehicles: 103 inactive (its plate has no active row), 104 and 105 share a plate (105 wins), 102, 106 and 115
-- are registered with a dash.
INSERT INTO kavro_fro.equipamento (codigo_equipamento, descricao, numero_placa, uf_placa, tara_kg, capacidade_carga,
                                   ativo_inativo, codigo_tipo, codigo_marca, codigo_proprietario,
                                   id_entidade_motorista) VALUES
    (101, 'Carreta baú frigorífico', 'ABC 1234', 'GO', 15000, 27000, 'A', 1, 1, 1, 9001),
    (102, 'Caminhão truck baú', 'DEF-5678', 'GO', 9000, 14000, 'A', 2, 2, 2, NULL),
    (103, 'Caminhão toco (vendido)', 'GHI 9012', 'MG', 7500, 8000, 'I', 4, 4, 1, NULL),
    (104, 'Bitrem graneleiro (cadastro antigo)', 'JKL 3456', 'PR', 16000, 37000, 'A', 3, 2, 1, NULL),
    (105, 'Bitrem graneleiro', 'JKL 3456', 'PR', 16500, 37000, 'A', 3, 2, 1, 9007),
    (106, 'Carreta frigorífica', 'MNO-7890', 'SP', 14500, 26000, 'A', 1, 3, 2, NULL),
    (107, 'Carreta frigorífica', 'BRA 2E19', 'GO', 15200, 27000, 'A', 1, 1, 3, 9001),
    (108, 'Caminhão truck', 'PQR 4321', 'GO', 8000, 12000, 'A', 2, 4, 3, NULL),
    (109, 'Carreta frigorífica', 'STU 6543', 'MT', 15500, 27000, 'A', 1, 5, 1, NULL),
    (110, 'Caminhão truck', 'VWX 1122', 'GO', 7000, 11000, 'A', 2, 3, 2, 8003),
    (112, 'Carreta graneleira', 'KAV 0001', 'GO', 17000, 32000, 'A', 1, 1, 3, NULL),
    (113, 'Carreta frigorífica', 'HIJ 2233', 'GO', 14800, 27000, 'A', 1, 2, 2, NULL),
    (114, 'Caminhão truck', 'QRS 7788', 'GO', 8500, 12000, 'A', 2, 3, 1, NULL),
    (115, 'Bitrem frigorífico', 'TUV-9900', 'PR', 16200, 36000, 'A', 3, 1, 1, NULL),
    (116, 'Carreta frigorífica', 'KAV 0002', 'GO', 15000, 27000, 'A', 1, 1, 3, NULL);

------------------------------------------------------------------------------------------------------------------
-- Weighing parameters, categories and rights
------------------------------------------------------------------------------------------------------------------

INSERT INTO kavro_pec.parametros (codigo_empresa, balanca, obrigatorio_entrada_veiculo) VALUES
    (1, 'TOLEDO', 0), (2, 'LIDER', 1), (3, 'TOLEDO', 0);

INSERT INTO kavro_ven.parametros (codigo_empresa, peso_maximo_balancao, peso_minimo_balancao, tara_minima_balancao,
                                  tara_maxima_balancao, desabilitar_pesagem_balancao, percentual_tolerancia_tara,
                                  percentual_tolerancia_carga, permite_pesagem_mult_romaneio,
                                  email_dest_tara_logistica, id_auto_texto_tara_logistica, peso_medio_gancho,
                                  peso_medio_pallet, ativar_peso_pallet_expedicao) VALUES
    (1, 200, 150, 5000, 25000, 0, 5, 2, 0, 'logistica@frigorifico-kavro.local', 1, 2, 25, 1),
    (2, 300, 300, 5000, 25000, 0, 3, 2, 1, NULL, NULL, 1.5, 20, 0),
    (3, 100, 100, 5000, 25000, 0, 2, 1, 0, 'expedicao@kavro-export.local', 2, 0, 0, 0);

INSERT INTO kavro_pec.categoria_pesagem (id_categoria_pesagem, descricao, confere_faturamento,
                                         informa_classificacao_graos, informa_doc_controle, conferir_peso_bruto,
                                         conferir_tara, utiliza_ctrl_pesagem_parcial, pesagem_local_embarque) VALUES
    (1, 'Expedição Mercado Interno', 1, 0, 0, 1, 1, 0, 0),
    (2, 'Recebimento de Grãos', 0, 1, 1, 0, 0, 0, 0),
    (3, 'Expedição com Retorno Parcial', 1, 0, 0, 0, 0, 1, 0),
    (4, 'Caixaria / Carne com Osso', 1, 0, 0, 0, 0, 0, 1),
    (5, 'Recebimento de Gado', 0, 0, 0, 0, 0, 0, 0),
    (6, 'Subprodutos e Resíduos', 0, 0, 1, 0, 0, 0, 0);

-- Operator: no row in category 6; typing weights only in 2 and 5; check weighings in 1 and 5; reversing in
-- 1, 3 and 5. Restricted user: categories 1 and 5 without rights. Supervisor: everything.
INSERT INTO kavro_pec.categoria_pesagem_usuario (id_categoria_pesagem, usuario, permite_alterar_peso_balancao,
                                                 permite_conferir_pesagem, permite_estornar_peso_balancao) VALUES
    (1, :'operator_user', 0, 1, 1),
    (2, :'operator_user', 1, 0, 0),
    (3, :'operator_user', 0, 0, 1),
    (4, :'operator_user', 0, 0, 0),
    (5, :'operator_user', 1, 1, 1),
    (1, :'restricted_user', 0, 0, 0),
    (5, :'restricted_user', 0, 0, 0);
INSERT INTO kavro_pec.categoria_pesagem_usuario (id_categoria_pesagem, usuario, permite_alterar_peso_balancao,
                                                 permite_conferir_pesagem, permite_estornar_peso_balancao)
SELECT c.id_categoria_pesagem, :'supervisor_user', 1, 1, 1 FROM kavro_pec.categoria_pesagem c;

-- Gate entries: 501, 504, 506, 508 open and free; 502 and 507 exited; 503 and 505 used by weighings 2 and 13.
INSERT INTO kavro_pec.controle_veiculo (sequencial_controle_veiculo, codigo_empresa, placa_veiculo, motorista, destino,
                                        data_chegada, data_entrada, data_saida) VALUES
    (501, 1, 'HIJ 2233', 'Marcos Vieira', 'Expedição', CURRENT_DATE + time '07:00', CURRENT_DATE + time '07:10', NULL),
    (502, 1, 'MNO 7890', 'Paulo Souza', 'Expedição', CURRENT_DATE - 2 + time '06:30', CURRENT_DATE - 2 + time '06:45',
     CURRENT_DATE - 1 + time '17:00'),
    (503, 1, 'PQR 4321', 'Luiz Carvalho', 'Expedição', CURRENT_DATE + time '06:50', CURRENT_DATE + time '07:05', NULL),
    (504, 2, 'ABC 1234', 'João da Silva', 'Recebimento', CURRENT_DATE + time '08:00', CURRENT_DATE + time '08:10', NULL),
    (505, 1, 'JKL 3456', 'Pedro Almeida', 'Expedição', CURRENT_DATE + time '07:20', CURRENT_DATE + time '07:30', NULL),
    (506, 1, 'STU 6543', 'Rafael Lima', 'Expedição', CURRENT_DATE - 1 + time '07:00', CURRENT_DATE - 1 + time '07:15', NULL),
    (507, 1, 'KAV 0001', 'Sérgio Martins', 'Recebimento de grãos', CURRENT_DATE - 1 + time '09:00',
     CURRENT_DATE - 1 + time '09:10', CURRENT_DATE - 1 + time '13:00'),
    (508, 2, 'FGH 5566', 'Antônio Ferreira', 'Recebimento', CURRENT_DATE + time '07:40', CURRENT_DATE + time '07:45', NULL);

------------------------------------------------------------------------------------------------------------------
-- Weighings
------------------------------------------------------------------------------------------------------------------

-- Loaded as they stand: the change stamps below are part of the data.
ALTER TABLE kavro_pec.pesagem DISABLE TRIGGER pesagem_antes_gravar;

INSERT INTO kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, data_peso_bruto, tara, data_tara, peso_liquido,
                               id_categoria_pesagem, data_criacao, codigo_empresa, usuario, transportadora,
                               marca_caminhao, motorista, identidade, observacao, sequencial_controle_veiculo)
VALUES
    (1, 'HIJ 2233', 'GO', 0, NULL, 14900, CURRENT_DATE + time '07:40', -14900, 1, CURRENT_DATE, 1, :'operator_user',
     'TransKavro Logística Ltda', 'SCANIA', 'Marcos Vieira', '1234567 SSP/GO', 'Aguardando carregamento', NULL),
    (2, 'PQR 4321', 'GO', 0, NULL, 0, NULL, 0, 1, CURRENT_DATE, 1, :'operator_user',
     'Frota própria', 'VOLKSWAGEN', 'Luiz Carvalho', NULL, NULL, 503),
    (3, 'STU 6543', 'MT', 0, NULL, 15500, CURRENT_DATE - 1 + time '07:30', -15500, 1, CURRENT_DATE - 1, 1,
     :'operator_user', 'Transportadora Rio Verde Ltda', 'IVECO', 'Rafael Lima', NULL, NULL, NULL),
    (4, 'VWX 1122', 'GO', 0, NULL, 7600, CURRENT_DATE - 1 + time '08:15', -7600, 1, CURRENT_DATE - 1, 1,
     :'operator_user', 'TransKavro Logística Ltda', 'MERCEDES-BENZ', 'Antônio Ferreira', NULL, NULL, NULL),
    (5, 'TUV 9900', 'PR', 43500, CURRENT_DATE - 1 + time '15:20', 16500, CURRENT_DATE - 1 + time '08:05', 27000, 1,
     CURRENT_DATE - 1, 1, :'operator_user', 'Transportadora Rio Verde Ltda', 'VOLVO', 'Ricardo Gomes', '7654321 SSP/PR',
     'Carga para o cliente Boa Compra', NULL),
    (6, 'MNO 7890', 'SP', 35500, CURRENT_DATE - 2 + time '14:00', 14550, CURRENT_DATE - 2 + time '07:00', 20950, 1,
     CURRENT_DATE - 2, 1, :'operator_user', 'TransKavro Logística Ltda', 'MERCEDES-BENZ', 'Paulo Souza', NULL, NULL,
     502),
    (7, 'BRA 2E19', 'GO', 40000, CURRENT_DATE - 2 + time '16:10', 15200, CURRENT_DATE - 2 + time '09:00', 24800, 1,
     CURRENT_DATE - 2, 1, :'operator_user', 'Frota própria', 'VOLVO', 'João da Silva', NULL, NULL, NULL),
    (8, 'MNO 7890', 'SP', 35000, CURRENT_DATE - 2 + time '11:00', 14500, CURRENT_DATE - 2 + time '06:50', 20500, 1,
     CURRENT_DATE - 2, 1, :'operator_user', 'TransKavro Logística Ltda', 'MERCEDES-BENZ', 'Paulo Souza', NULL,
     'Pesagem lançada em duplicidade', NULL),
    (9, 'XYZ 9999', 'MS', 24000, CURRENT_DATE - 20 + time '10:00', 9800, CURRENT_DATE - 20 + time '12:00', 14200, 5,
     CURRENT_DATE - 20, 1, :'operator_user', 'Transportes Avulsos', 'FORD', 'José Pereira', NULL, NULL, NULL),
    (10, 'XYZ 9999', 'MS', 25000, CURRENT_DATE - 3 + time '09:30', 10000, CURRENT_DATE - 3 + time '11:45', 15000, 5,
     CURRENT_DATE - 3, 1, :'operator_user', 'Transportes Pantanal', 'FORD', 'José Pereira', NULL, 'Gado de corte', NULL),
    (11, 'KAV 0001', 'GO', 32000, CURRENT_DATE + time '09:20', 0, NULL, 32000, 2, CURRENT_DATE, 1, :'operator_user',
     'Frota própria', 'VOLVO', 'Sérgio Martins', NULL, NULL, NULL),
    (12, 'RST 5566', 'GO', 38000, CURRENT_DATE - 2 + time '10:10', 12000, CURRENT_DATE - 2 + time '12:40', 26000, 2,
     CURRENT_DATE - 2, 1, :'operator_user', 'Cerealista Goiás', 'SCANIA', 'Mauro Dias', NULL, 'Milho em grão', NULL),
    (13, 'JKL 3456', 'PR', 0, NULL, 16000, CURRENT_DATE + time '07:45', -16000, 3, CURRENT_DATE, 1, :'operator_user',
     'Transportadora Rio Verde Ltda', 'SCANIA', 'Pedro Almeida', NULL, NULL, 505),
    (14, 'EFG 3344', 'GO', 0, NULL, 9000, CURRENT_DATE - 1 + time '07:15', -9000, 3, CURRENT_DATE - 1, 1,
     :'operator_user', 'Transportes Avulsos', 'IVECO', 'Fábio Nunes', NULL, NULL, NULL),
    (15, 'KAV 0002', 'GO', 0, NULL, 15000, CURRENT_DATE + time '06:40', -15000, 4, CURRENT_DATE, 1, :'operator_user',
     'Frota própria', 'VOLVO', 'Marcelo Rocha', NULL, NULL, NULL),
    (16, 'DEF 5678', 'GO', 30000, CURRENT_DATE - 1 + time '10:30', 9000, CURRENT_DATE - 1 + time '06:30', 21000, 4,
     CURRENT_DATE - 1, 1, :'operator_user', 'TransKavro Logística Ltda', 'SCANIA', 'Jorge Prado', NULL,
     'Carregou somente na caixaria', NULL),
    (17, 'LMN 4455', 'GO', 22000, CURRENT_DATE - 1 + time '11:00', 9000, CURRENT_DATE - 1 + time '07:00', 13000, 4,
     CURRENT_DATE - 1, 1, :'operator_user', 'Transportes Avulsos', 'VOLKSWAGEN', 'Hélio Costa', NULL, NULL, NULL),
    (18, 'ABC 1234', 'GO', 41000, CURRENT_DATE - 1 + time '13:00', 15000, CURRENT_DATE - 1 + time '07:30', 26000, 1,
     CURRENT_DATE - 1, 2, :'operator_user', 'Transportadora Rio Verde Ltda', 'VOLVO', 'João da Silva', NULL, NULL, NULL),
    (19, 'FGH 5566', 'GO', 0, NULL, 9100, CURRENT_DATE + time '07:50', -9100, 5, CURRENT_DATE, 2, :'operator_user',
     'Transportes Avulsos', 'IVECO', 'Antônio Ferreira', NULL, NULL, NULL),
    (20, 'VWX 1122', 'GO', 20000, CURRENT_DATE - 1 + time '12:00', 7000, CURRENT_DATE - 1 + time '10:00', 13000, 5,
     CURRENT_DATE - 1, 1, :'operator_user', 'TransKavro Logística Ltda', 'MERCEDES-BENZ', 'Antônio Ferreira', NULL,
     NULL, NULL),
    (21, 'GHI 9012', 'MG', 0, NULL, 12000, CURRENT_DATE + time '08:30', -12000, 6, CURRENT_DATE, 1, :'supervisor_user',
     'Transportadora Rio Verde Ltda', 'VOLKSWAGEN', 'Sebastião Reis', NULL, 'Sebo e farinha de ossos', NULL),
    (22, 'PQR 4321', 'GO', 20000, CURRENT_DATE - 1 + time '15:00', 8000, CURRENT_DATE - 1 + time '13:30', 12000, 5,
     CURRENT_DATE - 1, 1, :'operator_user', 'Frota própria', 'VOLKSWAGEN', 'Luiz Carvalho', NULL, NULL, NULL),
    (23, 'ABC 1234', 'GO', 0, NULL, 15050, CURRENT_DATE - 16 + time '07:00', -15050, 1, CURRENT_DATE - 16, 1,
     :'operator_user', 'Transportadora Rio Verde Ltda', 'VOLVO', 'João da Silva', NULL, 'Viagem não realizada', NULL),
    (24, 'QRS 7788', 'GO', 20300, CURRENT_DATE - 2 + time '13:40', 8500, CURRENT_DATE - 2 + time '08:20', 11800, 1,
     CURRENT_DATE - 2, 1, :'operator_user', 'Transportadora Rio Verde Ltda', 'MERCEDES-BENZ', 'Vitor Ramos', NULL, NULL,
     NULL),
    (25, 'ZZZ 1000', 'SP', 15000, CURRENT_DATE - 1 + time '10:00', 5000, CURRENT_DATE - 1 + time '09:00', 10000, 5,
     CURRENT_DATE - 1, 3, :'supervisor_user', 'Transportes Santos', 'SCANIA', 'Caio Mendes', NULL, NULL, NULL),
    (26, 'QRS-7788', 'GO', 18000, CURRENT_DATE - 1 + time '14:00', 8400, CURRENT_DATE - 1 + time '13:00', 9600, 5,
     CURRENT_DATE - 1, 1, :'operator_user', 'Transportadora Rio Verde Ltda', 'MERCEDES-BENZ', 'Vitor Ramos', NULL,
     NULL, NULL);

-- Tare outside the tolerance, justified (weighing 4: registered 7000 kg, weighed 7600 kg).
UPDATE kavro_pec.pesagem
   SET justificativa_tara = 'Caminhão com estrado adicional instalado na carroceria'
 WHERE id_pesagem = 4;

-- Check weighings and container of weighing 5.
UPDATE kavro_pec.pesagem
   SET peso_tara_conferencia = 16510, data_conferencia_tara = CURRENT_DATE - 1 + time '08:20',
       usuario_conferencia_tara = :'operator_user',
       peso_bruto_conferencia = 43480, data_conferencia_bruto = CURRENT_DATE - 1 + time '15:35',
       usuario_conferencia_bruto = :'operator_user',
       observacao_conferencia = 'Conferência por amostragem',
       numero_container = 'MSKU 1234567', placa_container = 'CNT 4567', uf_placa_container = 'SC'
 WHERE id_pesagem = 5;

-- Grain classification and control documents.
UPDATE kavro_pec.pesagem
   SET umidade = 13.5, ard_avar = 1.2, impureza = 0.8, esverdeado = 2.1, documento_controle = 'NF 45871'
 WHERE id_pesagem = 11;
UPDATE kavro_pec.pesagem
   SET umidade = 14.1, ard_avar = 0.9, impureza = 1.1, esverdeado = 1.5, documento_controle = 'NF 45790'
 WHERE id_pesagem = 12;
UPDATE kavro_pec.pesagem SET documento_controle = 'MTR 000318' WHERE id_pesagem = 21;

-- Loading places: 15 partial only, 16 closed by hand after one place, 17 both places.
UPDATE kavro_pec.pesagem
   SET peso_bruto_parcial = 25000, data_peso_bruto_parcial = CURRENT_DATE + time '09:00', local_pesagem_parcial = 1
 WHERE id_pesagem = 15;
UPDATE kavro_pec.pesagem
   SET peso_bruto_parcial = 0, local_pesagem_final = 1,
       data_encerramento_manual = CURRENT_DATE - 1 + time '10:35', usuario_encerramento_manual = :'operator_user'
 WHERE id_pesagem = 16;
UPDATE kavro_pec.pesagem
   SET peso_bruto_parcial = 15000, data_peso_bruto_parcial = CURRENT_DATE - 1 + time '09:00', local_pesagem_parcial = 1,
       local_pesagem_final = 2
 WHERE id_pesagem = 17;

-- Cancelled weighings.
UPDATE kavro_pec.pesagem
   SET cancelado = 1, usuario_cancelamento = :'operator_user', data_cancelamento = CURRENT_DATE - 2 + time '16:00'
 WHERE id_pesagem = 8;
UPDATE kavro_pec.pesagem
   SET cancelado = 1, usuario_cancelamento = :'supervisor_user', data_cancelamento = CURRENT_DATE - 1 + time '12:30'
 WHERE id_pesagem = 20;

-- Last changes: the weighings saved again after their creation.
UPDATE kavro_pec.pesagem
   SET usuario_alteracao = usuario,
       data_alteracao = greatest(data_tara, data_peso_bruto, data_peso_bruto_parcial, data_encerramento_manual)
 WHERE peso_bruto <> 0 AND tara <> 0 OR peso_bruto_parcial <> 0;
UPDATE kavro_pec.pesagem
   SET usuario_alteracao = usuario_cancelamento, data_alteracao = data_cancelamento
 WHERE cancelado = 1;

ALTER TABLE kavro_pec.pesagem ENABLE TRIGGER pesagem_antes_gravar;

-- Exit/entry items. Weighing 13: within limits (100 kg), divergent (1000 kg, over the fleet type's 500) and
-- justified, open. Weighing 14: divergent (2000 kg against the sales parameters' 200) without justification.
INSERT INTO kavro_pec.pesagem_item (id_pesagem_item, id_pesagem, data_saida, peso_saida, usuario_saida, data_entrada,
                                    peso_entrada, usuario_entrada, justificativa, usuario_justificativa,
                                    data_justificativa) VALUES
    (1, 13, CURRENT_DATE + time '08:00', 20000, :'operator_user', CURRENT_DATE + time '08:30', 19900, :'operator_user',
     NULL, NULL, NULL),
    (2, 13, CURRENT_DATE + time '09:00', 21000, :'operator_user', CURRENT_DATE + time '09:40', 20000, :'operator_user',
     'Retorno com devolução de uma tonelada de miúdos', :'supervisor_user', CURRENT_DATE + time '10:00'),
    (3, 13, CURRENT_DATE + time '10:30', 22000, :'operator_user', NULL, NULL, NULL, NULL, NULL, NULL),
    (4, 14, CURRENT_DATE - 1 + time '08:00', 18000, :'operator_user', CURRENT_DATE - 1 + time '09:00', 16000,
     :'operator_user', NULL, NULL, NULL);

------------------------------------------------------------------------------------------------------------------
-- Load lists, orders, order items, pallets
------------------------------------------------------------------------------------------------------------------

-- Weighing 5: master 1001 (100 hooks) with child 1002 (100 hooks) form one group, child 1003 (4 pallets)
-- another:
--   1001/1002: items 10000 + 5000 + 6000, hooks 100 x 2, pallet tare average (30 + 0 + 0) / 3   = 21210
--   1003:      item 4000, pallets 4 x 25, pallet tare average 50                                 =  4150
-- Not counted: item 3003 (not shipped) and order 2002 (not shipped).
INSERT INTO kavro_ven.romaneio (sequencial_romaneio, sequencial_romaneio_mestre, id_pesagem, codigo_empresa,
                                data_romaneio, codigo_veiculo, placa_veiculo, quantidade_gancho, quantidade_pallet,
                                diferenca_peso, data_liberacao_peso, usuario_liberacao_peso,
                                justificativa_liberacao_peso, lacre_navio, lacre_inspecao, numero_lacre_agencia,
                                numero_container, numero_lacre) VALUES
    (1001, NULL, 5, 1, CURRENT_DATE - 1 + time '06:00', 115, 'TUV 9900', 100, 0, 1640, NULL, NULL, NULL,
     'MSK-778812', 'SIF-0031', 'RFB-55120', 'MSKU 1234567', 'KV-000981'),
    (1002, 1001, NULL, 1, CURRENT_DATE - 1 + time '06:10', 115, 'TUV 9900', 100, 0, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL),
    (1003, 1001, NULL, 1, CURRENT_DATE - 1 + time '06:20', 115, 'TUV 9900', 0, 4, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL),
-- Weighing 6: loaded 20500, net 20950, difference 450 over the fleet type's 300, released.
    (1011, NULL, 6, 1, CURRENT_DATE - 2 + time '06:00', 106, 'MNO 7890', NULL, NULL, 450,
     CURRENT_DATE - 2 + time '16:30', :'supervisor_user', 'Diferença referente a embalagens retornáveis conferidas',
     NULL, NULL, NULL, NULL, 'KV-000975'),
-- Weighing 1: nothing shipped yet.
    (1031, NULL, 1, 1, CURRENT_DATE + time '06:00', 113, 'HIJ 2233', NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL),
-- Weighing 3: one order shipped, one not (loaded 9000).
    (1041, NULL, 3, 1, CURRENT_DATE - 1 + time '06:00', 109, 'STU 6543', NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL),
-- Weighing 4: everything shipped (loaded 11000).
    (1051, NULL, 4, 1, CURRENT_DATE - 1 + time '06:00', 110, 'VWX 1122', NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL),
-- Weighing 7: master 1061 and child 1062 (invoiced), loaded 18000 + 6700 = 24700, difference 100 within limits.
    (1061, NULL, 7, 1, CURRENT_DATE - 2 + time '06:00', 107, 'BRA 2E19', NULL, NULL, 0, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL),
    (1062, 1061, NULL, 1, CURRENT_DATE - 2 + time '06:10', 107, 'BRA 2E19', NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL),
-- Weighing 18 (company 2): two masters whose differences cancel out (13000 + 12900 loaded).
    (1071, NULL, 18, 2, CURRENT_DATE - 1 + time '06:00', 101, 'ABC 1234', NULL, NULL, 100, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL),
    (1072, NULL, 18, 2, CURRENT_DATE - 1 + time '06:05', 101, 'ABC 1234', NULL, NULL, -100, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL),
-- Weighing 24: loaded 12000, net 11800, difference -200 below the sales parameters' 150.
    (1081, NULL, 24, 1, CURRENT_DATE - 2 + time '06:00', 114, 'QRS 7788', NULL, NULL, -200, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL);

INSERT INTO kavro_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, id_entidade_cliente, data_pedido,
                              expedido, situacao) VALUES
    (2001, 1001, 1, 8001, CURRENT_DATE - 3, 1, 'A'),
    (2002, 1001, 1, 8001, CURRENT_DATE - 3, 0, 'A'),
    (2003, 1002, 1, 8002, CURRENT_DATE - 3, 1, 'A'),
    (2004, 1003, 1, 8002, CURRENT_DATE - 3, 1, 'A'),
    (2011, 1011, 1, 8001, CURRENT_DATE - 4, 1, 'F'),
    (2031, 1031, 1, 8002, CURRENT_DATE - 1, 0, 'A'),
    (2041, 1041, 1, 8001, CURRENT_DATE - 2, 1, 'A'),
    (2042, 1041, 1, 8002, CURRENT_DATE - 2, 0, 'A'),
    (2043, 1041, 1, 8002, CURRENT_DATE - 2, 0, 'C'),
    (2051, 1051, 1, 8001, CURRENT_DATE - 2, 1, 'A'),
    (2061, 1061, 1, 8001, CURRENT_DATE - 3, 1, 'A'),
    (2062, 1062, 1, 8002, CURRENT_DATE - 3, 1, 'F'),
    (2071, 1071, 2, 8001, CURRENT_DATE - 2, 1, 'A'),
    (2072, 1072, 2, 8002, CURRENT_DATE - 2, 1, 'A'),
    (2081, 1081, 1, 8001, CURRENT_DATE - 3, 1, 'A');

INSERT INTO kavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, descricao_produto, quantidade,
                                   quantidade_peso_bruto, quantidade_peso_liquido, expedido) VALUES
    (3001, 2001, 'Traseiro bovino resfriado', 80, 10000, 9700, 1),
    (3002, 2001, 'Dianteiro bovino resfriado', 45, 5000, 4850, 1),
    (3003, 2001, 'Miúdos congelados', 40, 800, 760, 0),
    (3004, 2002, 'Costela congelada', 30, 700, 680, 1),
    (3005, 2003, 'Ponta de agulha resfriada', 50, 6000, 5820, 1),
    (3006, 2004, 'Cortes embalados a vácuo', 200, 4000, 3880, 1),
    (3011, 2011, 'Carcaça bovina resfriada', 40, 20500, 20100, 1),
    (3031, 2031, 'Cortes congelados', 300, 12000, 11600, 0),
    (3041, 2041, 'Traseiro bovino resfriado', 70, 9000, 8750, 1),
    (3042, 2042, 'Dianteiro bovino resfriado', 40, 5000, 4850, 0),
    (3051, 2051, 'Cortes congelados', 280, 11000, 10600, 1),
    (3061, 2061, 'Carcaça bovina resfriada', 36, 18000, 17650, 1),
    (3062, 2062, 'Cortes embalados a vácuo', 330, 6700, 6500, 1),
    (3071, 2071, 'Carcaça bovina resfriada', 26, 13000, 12700, 1),
    (3072, 2072, 'Carcaça bovina resfriada', 26, 12900, 12600, 1),
    (3081, 2081, 'Cortes congelados', 300, 12000, 11600, 1);

INSERT INTO kavro_pcp.tipo_pallet (id_tipo_pallet, descricao, peso_tara) VALUES
    (1, 'Pallet PBR de madeira', 30),
    (2, 'Pallet plástico', 18);

-- Pallet tares: item 3001 30 kg; item 3006 30 + 20 kg (the plastic one weighed 20 instead of its type's 18).
INSERT INTO kavro_pcp.pallet (id_pallet, id_tipo_pallet, sequencial_item_pedido, tara) VALUES
    (1, 1, 3001, NULL),
    (2, 1, 3006, NULL),
    (3, 2, 3006, 20);

INSERT INTO kavro_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_pesagem, data_recepcao, descricao) VALUES
    (7001, 1, 10, CURRENT_DATE - 3 + time '12:00', 'Recepção de gado - lote 318');

INSERT INTO kavro_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, data_emissao, id_pesagem,
                                  valor_total) VALUES
    (1, 1, 55001, '1', CURRENT_DATE - 2 + time '13:00', 12, 15000.00);

-- Tare notifications: one queued (weighing 4), one already sent.
INSERT INTO kavro.notificacao (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo, remetente,
                               destinatario, assunto, mensagem, enviado, data_envio, tabela, chave, codigo_empresa)
VALUES
    (1, 5, CURRENT_DATE - 10, :'operator_user', 'E', 'notify@frigorifico-kavro.local',
     'logistica@frigorifico-kavro.local', 'Divergência de tara na balança',
     'O caminhão VWX 1122 foi pesado com tara de 7300 kg; a tara cadastrada é 7000 kg (diferença de -300 kg).'
     || chr(13) || 'Motivo informado: Pneus novos', 1, CURRENT_DATE - 10 + time '10:05', NULL, 9, 1),
    (2, 5, CURRENT_DATE - 1, :'operator_user', 'E', 'notify@frigorifico-kavro.local',
     'logistica@frigorifico-kavro.local', 'Divergência de tara na balança',
     'O caminhão VWX 1122 foi pesado com tara de 7600 kg; a tara cadastrada é 7000 kg (diferença de -600 kg).'
     || chr(13) || 'Motivo informado: Caminhão com estrado adicional instalado na carroceria', 0, NULL, NULL, 4, 1);

------------------------------------------------------------------------------------------------------------------
-- Peripheral settings
------------------------------------------------------------------------------------------------------------------

-- Scale models.
INSERT INTO kavro_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso, posicao_inicio_seq_pesagem,
                               tamanho_seq_pesagem) VALUES
    (1, 'TOLEDO', 'G', 0, NULL, NULL),
    (2, 'LIDER', 'LIDER', 0, NULL, NULL);

-- Workstation DEMO-BALANCA of company 1: the default scale over TCP on 127.0.0.1:4001 and a serial one. Both send
-- STX, the stability character ('E' stable), a blank, six weight digits in kg and CR: "\x02E 012345\r" (weight at
-- position 4, stability at position 2). Workstation BALANCA-PORTARIA has no scale items.
INSERT INTO kavro_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, balanca, armazena_buffer, porta,
                                         sleep, caracter_estab, caracter_zerada, mascara_string_peso,
                                         utiliza_estabilizacao_balanca, tamanho_string, numero_decimais,
                                         inicio_string, fim_string, posicoes_peso, posicoes_estab,
                                         quantidade_verificacao_peso, variacao_verificacao_peso, bits_segundos,
                                         bits_dados, bits_parada, paridade, controle_fluxo, intervalo_peso,
                                         utiliza_estabilizacao_balancao, casas_decimais_arredonda_peso,
                                         usa_spool_impressao_etiqueta, terminal_sem_porta_serial, utiliza_rfid,
                                         trocar_prod_balanca_zerada, terminal_dif) VALUES
    (1, 1, 'DEMO-BALANCA', 'TOLEDO', 0, 'COM1', 0, 'E', 'O', '###,##0', 1, 6, 0, 2, 13, 4, 2, 3, 0,
     9600, 8, 1, 'NENHUM', 'NENHUM', 0, 1, 0, 0, 0, 0, 0, 0),
    (2, 1, 'BALANCA-PORTARIA', 'LIDER', 0, 'COM2', 50, 'E', 'O', '###,##0', 0, 6, 0, 2, 13, 4, 2, 5, 10,
     4800, 8, 1, 'PAR', 'HARDWARE', 0, 0, 0, 0, 0, 0, 0, 0);

INSERT INTO kavro_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, descricao,
                                              padrao, comunicacao, ip, ip_porta, detectar_porta_serial,
                                              tamanho_buffer, forma_envio_peso, comando_leitura_balanca,
                                              protocolo_captura_peso, armazena_buffer, porta, sleep, caracter_estab,
                                              caracter_zerada, utiliza_estabilizacao_balanca, tamanho_string,
                                              numero_decimais, inicio_string, fim_string, posicoes_peso,
                                              posicoes_estab, quantidade_verificacao_peso, bits_segundos, bits_dados,
                                              bits_parada, paridade, controle_fluxo) VALUES
    (1, 1, 1, 'Balança rodoviária (rede)', 1, 'I', '127.0.0.1', 4001, 0, 0, 0, 0, 0,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (2, 1, 1, 'Balança rodoviária (serial)', 0, 'S', NULL, NULL, 1, 0, 0, 0, 0,
     0, 'COM1', 0, 'E', 'O', 1, 6, 0, 2, 13, 4, 2, 3, 9600, 8, 1, 'NENHUM', 'NENHUM');

------------------------------------------------------------------------------------------------------------------
-- Sequences continue after the demo keys.
------------------------------------------------------------------------------------------------------------------

SELECT setval('kavro_pec.sq_pesagem', (SELECT max(id_pesagem) FROM kavro_pec.pesagem)::bigint);
SELECT setval('kavro_pec.sq_pesagem_item', (SELECT max(id_pesagem_item) FROM kavro_pec.pesagem_item)::bigint);
SELECT setval('kavro.sq_notificacao', (SELECT max(id_notificacao) FROM kavro.notificacao)::bigint);
SELECT setval('kavro_pec.sq_controle_veiculo', (SELECT max(sequencial_controle_veiculo) FROM kavro_pec.controle_veiculo)::bigint);
SELECT setval('kavro_ven.sq_romaneio', (SELECT max(sequencial_romaneio) FROM kavro_ven.romaneio)::bigint);
SELECT setval('kavro_ven.sq_pedido', (SELECT max(sequencial_pedido) FROM kavro_ven.pedido)::bigint);
SELECT setval('kavro_ven.sq_item_pedido', (SELECT max(sequencial_item_pedido) FROM kavro_ven.item_pedido)::bigint);
