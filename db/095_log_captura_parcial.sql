-- The capture log also keeps the partial gross weight of the weighings taken at two loading places.

SET ROLE :"kavro_owner";

ALTER TABLE kavro_pec.log_captura_peso
    DROP CONSTRAINT log_captura_peso_peso_ck,
    ADD CONSTRAINT log_captura_peso_peso_ck
        CHECK (peso IN ('BRUTO', 'BRUTO_PARCIAL', 'TARA', 'BRUTO_CONFERENCIA', 'TARA_CONFERENCIA', 'SAIDA_ITEM',
                        'ENTRADA_ITEM'));
