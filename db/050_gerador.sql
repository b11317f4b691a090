-- Volume data for benchmarks: kavro_pec.gerar_pesagens(n, dias [, empresa [, espalhado]]) adds n weighings of a company spread
-- over the last `dias` days (today included), spread evenly over the categories, with exit/entry items for the
-- categories that use them and load lists, orders and order items for the closed weighings of the categories
-- compared with invoicing. Set-based: the load figures' insert triggers are off while the generated load lists,
-- orders and items go in (their statements would be planned on the statistics of the tables before the call), and
-- the figures of the generated weighings are computed afterwards in slices. The owner of the tables calls it;
-- other sessions' inserts into the load lists, orders and items wait for its end. Returns n.
--
-- Of every 20 weighings: 1 pending with only the tare, 1 pending without weights, 1 cancelled, 17 closed.
-- One in 37 carries a plate of the vehicle register, in every state. A fifth of the load lists have a child load
-- list; the load difference lies between -300 and +499 kg, recorded when outside 150 kg below / 200 kg above, and a third
-- of the recorded differences are released.

SET ROLE :"kavro_owner";

CREATE FUNCTION kavro_pec.gerar_pesagens(p_quantidade integer, p_dias integer, p_codigo_empresa numeric DEFAULT 1,
                                         p_espalhado boolean DEFAULT false)
    RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_categorias  numeric[];
    v_confere     numeric[];
    v_itens       numeric[];
    v_placas      text[];
    v_carga       numeric[];
BEGIN
    IF coalesce(p_quantidade, 0) < 1 OR coalesce(p_dias, 0) < 1 THEN
        RAISE EXCEPTION 'KAVRO-20004: Quantidade de pesagens e de dias devem ser maiores que zero.';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM kavro_fis.empresa WHERE codigo_empresa = p_codigo_empresa) THEN
        RAISE EXCEPTION 'KAVRO-20001: Empresa % não cadastrada.', p_codigo_empresa;
    END IF;
    SELECT array_agg(c.id_categoria_pesagem ORDER BY c.id_categoria_pesagem),
           array_agg(coalesce(c.confere_faturamento, 0) ORDER BY c.id_categoria_pesagem),
           array_agg(coalesce(c.utiliza_ctrl_pesagem_parcial, 0) ORDER BY c.id_categoria_pesagem)
      INTO v_categorias, v_confere, v_itens
      FROM kavro_pec.categoria_pesagem c;
    IF v_categorias IS NULL THEN
        RAISE EXCEPTION 'KAVRO-20005: Nenhuma categoria de pesagem cadastrada.';
    END IF;
    SELECT array_agg(e.numero_placa ORDER BY e.codigo_equipamento) INTO v_placas
      FROM kavro_fro.equipamento e
     WHERE e.ativo_inativo = 'A' AND e.numero_placa IS NOT NULL;
    v_placas := coalesce(v_placas, ARRAY['KAV 0000']);

    IF to_regclass('pg_temp.gerador_pesagem') IS NOT NULL THEN   -- a call earlier in the same transaction
        DROP TABLE pg_temp.gerador_pesagem;
    END IF;
    -- Keys and rows follow the creation date, as a plant's rows arrive; p_espalhado keeps the order of g, which
    -- scatters each day's weighings over the whole table.
    CREATE TEMP TABLE gerador_pesagem ON COMMIT DROP AS
    SELECT nextval('kavro_pec.sq_pesagem')::numeric AS id_pesagem, b.*
      FROM (SELECT g AS n,
                   v_categorias[1 + (h / 7) % array_length(v_categorias, 1)] AS categoria,
                   v_confere[1 + (h / 7) % array_length(v_categorias, 1)] AS confere,
                   v_itens[1 + (h / 7) % array_length(v_categorias, 1)] AS itens,
                   CASE g % 20 WHEN 0 THEN 'T' WHEN 1 THEN 'P' WHEN 2 THEN 'C' ELSE 'F' END AS estado,
                   (CURRENT_DATE - ((h / 131) % p_dias)::integer)::timestamp AS dia,
                   CASE WHEN g % 37 = 0 THEN v_placas[1 + (g / 37) % array_length(v_placas, 1)]
                        ELSE chr(65 + g % 26) || chr(65 + (g / 26) % 26) || chr(65 + (g / 676) % 26) || ' '
                             || lpad((g % 10000)::text, 4, '0') END AS placa,
                   (7000 + (g * 37) % 10000)::numeric AS tara,
                   (10000 + (g * 53) % 20000)::numeric AS carga,
                   ((g * 13) % 800 - 300)::numeric AS diferenca
              FROM generate_series(1, p_quantidade) AS g
             CROSS JOIN LATERAL (SELECT (g::bigint * 2654435761) % 4294967296 AS h) AS mistura   -- spreads g evenly
             ORDER BY CASE WHEN p_espalhado THEN NULL ELSE (CURRENT_DATE - ((h / 131) % p_dias)::integer) END, g
           ) AS b;

    INSERT INTO kavro_pec.pesagem (id_pesagem, placa, uf_placa, peso_bruto, data_peso_bruto, tara, data_tara,
                                   peso_liquido, id_categoria_pesagem, data_criacao, observacao, codigo_empresa,
                                   usuario, transportadora, motorista, cancelado, usuario_cancelamento,
                                   data_cancelamento)
    SELECT g.id_pesagem, g.placa, 'SP',
           CASE WHEN g.estado IN ('T', 'P') THEN 0 ELSE g.tara + g.carga END,
           CASE WHEN g.estado IN ('T', 'P') THEN NULL ELSE g.dia + make_interval(hours => 9, mins => g.n % 600) END,
           CASE WHEN g.estado = 'P' THEN 0 ELSE g.tara END,
           CASE WHEN g.estado = 'P' THEN NULL ELSE g.dia + make_interval(hours => 7, mins => g.n % 120) END,
           CASE WHEN g.estado IN ('T', 'P') THEN 0 - CASE WHEN g.estado = 'P' THEN 0 ELSE g.tara END ELSE g.carga END,
           g.categoria, g.dia, 'Pesagem gerada ' || g.n, p_codigo_empresa,
           'operador', 'Transportadora ' || (g.n % 50), 'Motorista ' || (g.n % 300),
           CASE WHEN g.estado = 'C' THEN 1 ELSE 0 END,
           CASE WHEN g.estado = 'C' THEN 'supervisor' END,
           CASE WHEN g.estado = 'C' THEN g.dia + interval '12 hours' END
      FROM gerador_pesagem g
     ORDER BY g.id_pesagem;

    INSERT INTO kavro_pec.pesagem_item (id_pesagem_item, id_pesagem, data_saida, peso_saida, usuario_saida,
                                        data_entrada, peso_entrada, usuario_entrada)
    SELECT nextval('kavro_pec.sq_pesagem_item'), g.id_pesagem,
           g.dia + interval '8 hours', g.tara + 5000 + g.n % 3000, 'operador',
           CASE WHEN g.estado <> 'T' THEN g.dia + interval '8 hours 40 minutes' END,
           CASE WHEN g.estado <> 'T' THEN g.tara + 5000 + g.n % 3000 - g.n % 400 END,
           CASE WHEN g.estado <> 'T' THEN 'operador' END
      FROM gerador_pesagem g
     WHERE g.itens = 1 AND g.estado <> 'P';

    ALTER TABLE kavro_ven.romaneio DISABLE TRIGGER romaneio_carga_i;
    ALTER TABLE kavro_ven.pedido DISABLE TRIGGER pedido_carga_i;
    ALTER TABLE kavro_ven.item_pedido DISABLE TRIGGER item_pedido_carga_i;

    IF to_regclass('pg_temp.gerador_romaneio') IS NOT NULL THEN   -- a call earlier in the same transaction
        DROP TABLE pg_temp.gerador_romaneio;
    END IF;
    CREATE TEMP TABLE gerador_romaneio ON COMMIT DROP AS
    SELECT nextval('kavro_ven.sq_romaneio')::numeric AS sequencial_romaneio,
           NULL::numeric AS mestre, g.id_pesagem, g.n, g.dia, g.placa,
           g.carga - g.diferenca - CASE WHEN g.n % 5 = 0 THEN 3000 ELSE 0 END AS peso,
           g.diferenca
      FROM gerador_pesagem g
     WHERE g.confere = 1 AND g.estado = 'F';
    INSERT INTO gerador_romaneio
    SELECT nextval('kavro_ven.sq_romaneio'), m.sequencial_romaneio, NULL, m.n, m.dia, m.placa, 3000, 0
      FROM gerador_romaneio m
     WHERE m.n % 5 = 0;

    INSERT INTO kavro_ven.romaneio (sequencial_romaneio, sequencial_romaneio_mestre, id_pesagem, codigo_empresa,
                                    data_romaneio, placa_veiculo, diferenca_peso, data_liberacao_peso,
                                    usuario_liberacao_peso, justificativa_liberacao_peso)
    SELECT r.sequencial_romaneio, r.mestre, r.id_pesagem, p_codigo_empresa, r.dia + interval '6 hours', r.placa,
           CASE WHEN r.mestre IS NULL THEN CASE WHEN r.diferenca > 200 OR r.diferenca < -150 THEN r.diferenca ELSE 0 END END,
           CASE WHEN r.mestre IS NULL AND (r.diferenca > 200 OR r.diferenca < -150) AND r.n % 3 = 0
                THEN r.dia + interval '10 hours' END,
           CASE WHEN r.mestre IS NULL AND (r.diferenca > 200 OR r.diferenca < -150) AND r.n % 3 = 0
                THEN 'supervisor' END,
           CASE WHEN r.mestre IS NULL AND (r.diferenca > 200 OR r.diferenca < -150) AND r.n % 3 = 0
                THEN 'Diferença conferida com a expedição' END
      FROM gerador_romaneio r
     ORDER BY r.mestre NULLS FIRST, r.sequencial_romaneio;

    IF to_regclass('pg_temp.gerador_pedido') IS NOT NULL THEN   -- a call earlier in the same transaction
        DROP TABLE pg_temp.gerador_pedido;
    END IF;
    CREATE TEMP TABLE gerador_pedido ON COMMIT DROP AS
    SELECT nextval('kavro_ven.sq_pedido')::numeric AS sequencial_pedido, r.sequencial_romaneio, r.n, r.dia, r.peso
      FROM gerador_romaneio r;

    INSERT INTO kavro_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, data_pedido, expedido,
                                  situacao)
    SELECT p.sequencial_pedido, p.sequencial_romaneio, p_codigo_empresa, p.dia - interval '1 day', 1,
           CASE WHEN p.n % 2 = 0 THEN 'F' ELSE 'A' END
      FROM gerador_pedido p;

    INSERT INTO kavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, descricao_produto, quantidade,
                                       quantidade_peso_bruto, quantidade_peso_liquido, expedido)
    SELECT nextval('kavro_ven.sq_item_pedido'), p.sequencial_pedido, 'Produto ' || (p.n % 30), 1 + p.n % 40,
           p.peso, p.peso * 0.97, 1
      FROM gerador_pedido p;

    ALTER TABLE kavro_ven.romaneio ENABLE TRIGGER romaneio_carga_i;
    ALTER TABLE kavro_ven.pedido ENABLE TRIGGER pedido_carga_i;
    ALTER TABLE kavro_ven.item_pedido ENABLE TRIGGER item_pedido_carga_i;
    ANALYZE kavro_pec.pesagem;
    ANALYZE kavro_pec.pesagem_item;
    ANALYZE kavro_ven.romaneio;
    ANALYZE kavro_ven.pedido;
    ANALYZE kavro_ven.item_pedido;

    -- the load figures of the weighings given load lists, 20 000 at a time
    FOR v_carga IN
        SELECT array_agg(r.id_pesagem ORDER BY r.id_pesagem)
          FROM (SELECT DISTINCT g.id_pesagem FROM gerador_romaneio g WHERE g.id_pesagem IS NOT NULL) r
         GROUP BY div(r.id_pesagem - (SELECT min(g.id_pesagem) FROM gerador_pesagem g), 20000)
         ORDER BY 1
    LOOP
        PERFORM kavro_pec.atualiza_pesagem_carga(v_carga);
    END LOOP;
    ANALYZE kavro_pec.pesagem_carga;
    RETURN p_quantidade;
END
$$;
