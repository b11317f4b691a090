-- The capture log also keeps the exit and entry weights of the items of a weighing (trucks that leave and come
-- back during one visit): the weight is SAIDA_ITEM or ENTRADA_ITEM and the row names its item.

SET ROLE :"kavro_owner";

ALTER TABLE kavro_pec.log_captura_peso
    ADD COLUMN id_pesagem_item numeric(12),   -- no foreign key: a capture on an item never saved stays logged
    DROP CONSTRAINT log_captura_peso_peso_ck,
    ADD CONSTRAINT log_captura_peso_peso_ck
        CHECK (peso IN ('BRUTO', 'TARA', 'BRUTO_CONFERENCIA', 'TARA_CONFERENCIA', 'SAIDA_ITEM', 'ENTRADA_ITEM')),
    ADD CONSTRAINT log_captura_peso_item_ck
        CHECK ((peso IN ('SAIDA_ITEM', 'ENTRADA_ITEM')) = (id_pesagem_item IS NOT NULL));

GRANT INSERT (id_pesagem_item) ON kavro_pec.log_captura_peso TO kavro_user;
