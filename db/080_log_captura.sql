-- Capture log of the truck scale: one row for every weight put on a weighing or taken off it (capture or
-- reversal), with where it came from (the scale, the weight file or typed by hand), the reading it came from
-- and its stability verdict. Rows are only ever added: the users of the module may insert and read them,
-- never change or remove them. The database user and the server time are set by the table itself.

SET ROLE :"kavro_owner";

CREATE TABLE kavro_pec.log_captura_peso (
    id_log_captura_peso  bigint GENERATED ALWAYS AS IDENTITY CONSTRAINT log_captura_peso_pk PRIMARY KEY,
    id_pesagem           numeric(12) NOT NULL,   -- no foreign key: a capture on a weighing never saved stays logged
    peso                 varchar(20) NOT NULL
                         CONSTRAINT log_captura_peso_peso_ck
                         CHECK (peso IN ('BRUTO', 'TARA', 'BRUTO_CONFERENCIA', 'TARA_CONFERENCIA')),
    operacao             varchar(1) NOT NULL
                         CONSTRAINT log_captura_peso_operacao_ck CHECK (operacao IN ('C', 'E')), -- capture, reversal
    valor                numeric(14, 3),         -- null: nothing could be read
    origem               varchar(10) NOT NULL
                         CONSTRAINT log_captura_peso_origem_ck CHECK (origem IN ('BALANCA', 'ARQUIVO', 'DIGITADO')),
    leitura              text,                   -- the scale message or the file line the weight came from
    estavel              numeric(1) CONSTRAINT log_captura_peso_estavel_ck CHECK (estavel IN (0, 1)),
    usuario              varchar(63) DEFAULT session_user NOT NULL,
    terminal             varchar(60),
    data_hora            timestamptz(3) NOT NULL   -- set by kavro_pec.log_captura_peso_hora
);
-- The server's clock stamps every row as an instant: neither the session's time zone nor a value sent by the
-- client moves it.
CREATE FUNCTION kavro_pec.log_captura_peso_hora() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.data_hora := clock_timestamp();
    RETURN NEW;
END
$$;
CREATE TRIGGER log_captura_peso_hora BEFORE INSERT ON kavro_pec.log_captura_peso
    FOR EACH ROW EXECUTE FUNCTION kavro_pec.log_captura_peso_hora();

CREATE INDEX log_captura_peso_pesagem_ix ON kavro_pec.log_captura_peso (id_pesagem);

-- Insert without the user and the time, which the table sets; read; nothing else.
REVOKE ALL ON kavro_pec.log_captura_peso FROM PUBLIC;
GRANT SELECT ON kavro_pec.log_captura_peso TO kavro_user;
GRANT INSERT (id_pesagem, peso, operacao, valor, origem, leitura, estavel, terminal)
    ON kavro_pec.log_captura_peso TO kavro_user;
