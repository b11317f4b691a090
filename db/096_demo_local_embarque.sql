-- Demo: the loading-place category 4 ("Caixaria / Carne com Osso") weighed by the operator from start to end.
-- The operator may now capture and reverse weights there (typing them stays with the supervisor), and two more
-- trucks wait at the gate: 27 without weights, 28 with its tare only.

SET ROLE :"kavro_owner";

UPDATE kavro_pec.categoria_pesagem_usuario
   SET permite_estornar_peso_balancao = 1
 WHERE id_categoria_pesagem = 4 AND usuario = :'operator_user';

ALTER TABLE kavro_pec.pesagem DISABLE TRIGGER pesagem_antes_gravar;

INSERT INTO kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, data_peso_bruto, tara, data_tara, peso_liquido,
                               id_categoria_pesagem, data_criacao, codigo_empresa, usuario, transportadora,
                               marca_caminhao, motorista, identidade, observacao, sequencial_controle_veiculo)
VALUES
    (27, 'CXA 1010', 'GO', 0, NULL, 0, NULL, 0, 4, CURRENT_DATE, 1, :'operator_user', 'Frota própria', 'VOLVO',
     'Renato Alves', NULL, 'Carrega na caixaria e no tendal', NULL),
    (28, 'TDL 2020', 'GO', 0, NULL, 9200,
     -- weighed this morning, or at midnight when the demo loads before 07:10: never after a weight taken now
     GREATEST(CURRENT_DATE, LEAST(CURRENT_DATE + time '07:10', LOCALTIMESTAMP(0) - interval '1 minute')), -9200,
     4, CURRENT_DATE, 1, :'operator_user', 'TransKavro Logística Ltda', 'SCANIA', 'Celso Moura', NULL, NULL, NULL);

ALTER TABLE kavro_pec.pesagem ENABLE TRIGGER pesagem_antes_gravar;

SELECT setval('kavro_pec.sq_pesagem', (SELECT max(id_pesagem) FROM kavro_pec.pesagem)::bigint);
