-- System tables and registers: configuration, session hand-over, users, notifications, companies, accounting,
-- states, entities, staff and fleet. Oracle column names are kept unquoted (they fold to lower case).
-- Conventions: keys and numbers numeric, flags numeric 0/1, dates timestamp(0) (date and time to the second),
-- plates as text ("ABC 1234").

SET ROLE :"kavro_owner";

------------------------------------------------------------------------------------------------------------------
-- kavro: system
------------------------------------------------------------------------------------------------------------------

-- The system configuration: exactly one row, one column per setting.
CREATE TABLE kavro.config_kavro (
    id_config                      numeric(1) DEFAULT 1 NOT NULL
                                   CONSTRAINT config_kavro_pk PRIMARY KEY
                                   CONSTRAINT config_kavro_linha_unica_ck CHECK (id_config = 1),
    nome_sistema                   varchar(60) DEFAULT 'Kavro' NOT NULL,
    arquivo_balancao               varchar(255),        -- weight file written by another program; null = read the scale
    layout_ticket_balancao         varchar(30),         -- LAYOUT_A .. LAYOUT_D, anything else = text ticket
    utiliza_validacao_carga_exped  numeric(1) DEFAULT 0, -- 1 = compare weighed tare with the vehicle register
    calculo_faturamento            varchar(30)          -- METODO_C or other
);

-- The server's instant as the plant's local time, to the second: what the server stamps and the module shows.
-- The plant's zone is the function's own setting, the server's zone when the schema is made (an administrator
-- changes it with ALTER FUNCTION kavro.hora_planta() SET TimeZone = '...'); the session's TimeZone does not move it.
SELECT current_setting('TimeZone') AS fuso_servidor \gset
CREATE FUNCTION kavro.hora_planta() RETURNS timestamp(0)
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp SET TimeZone = :'fuso_servidor' AS $$
    SELECT localtimestamp(0)
$$;

-- The server process of this connection and the instant it started: no other connection, and no later one on
-- the same process, ever has it, and no client sets it.
CREATE FUNCTION kavro.conexao_servidor() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
    SELECT a.pid::text || '@' || to_char(a.backend_start AT TIME ZONE 'UTC', 'YYYYMMDDHH24MISSUS')
      FROM pg_stat_get_activity(pg_backend_pid()) a
$$;

-- The connection a session row belongs to. A random key made at the connection's first call and kept in its settings: the same whatever role is current (a SET ROLE, a function
-- running as its owner), and never the key of an earlier connection of the same server process.
CREATE FUNCTION kavro.sessao_conexao() RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_chave text := current_setting('kavro.sessao', true);
BEGIN
    IF v_chave IS NULL OR v_chave = '' THEN
        v_chave := pg_backend_pid()::text || '@' || gen_random_uuid()::text;
        PERFORM set_config('kavro.sessao', v_chave, false);
    END IF;
    RETURN v_chave;
END
$$;

-- Session hand-over: the host writes its connection parameters (names marked "*BDE*"), the module reads them in
-- order of n_value and deletes them. Rows belong to the connection that wrote them: each session sees, and
-- deletes, only its own (row security in 060_permissoes.sql).
CREATE TABLE kavro.kavro_session (
    name     varchar(100) NOT NULL,
    c_value  varchar(4000),
    n_value  numeric,
    sessao   text NOT NULL DEFAULT kavro.sessao_conexao()
);
CREATE INDEX kavro_session_name_ix ON kavro.kavro_session (sessao, name);

-- Hash of the password that enables a password-protected group role (see kavro.verificar_senha_papel).
CREATE TABLE kavro.papel_senha (
    papel  name NOT NULL CONSTRAINT papel_senha_pk PRIMARY KEY,
    salt   text NOT NULL,
    hash   bytea NOT NULL   -- sha256(salt || password)
);

-- Challenges of a role password (kavro.desafio_papel): random, one per connection (kavro.conexao_servidor), used
-- once, for two minutes.
CREATE TABLE kavro.desafio_conexao (
    conexao   text NOT NULL CONSTRAINT desafio_conexao_pk PRIMARY KEY,
    desafio   text NOT NULL,
    validade  timestamptz NOT NULL
);

-- Connections on which a role's password was proven (kavro.verificar_senha_papel): one row per server process,
-- replaced by the next proof on it; the connection (pid and start) tells a later connection of the process apart.
CREATE TABLE kavro.papel_sessao (
    pid      integer NOT NULL CONSTRAINT papel_sessao_pk PRIMARY KEY,
    conexao  text NOT NULL,
    usuario  name NOT NULL,
    papel    name NOT NULL
);

-- Texts shown for violations of named constraints (pkg_erro.mensagem_erro): mensagem for a row that breaks the
-- constraint, mensagem_dependente for deleting or changing a row that a foreign key still refers to.
CREATE TABLE kavro.mensagem_constraint (
    nome_constraint      name NOT NULL CONSTRAINT mensagem_constraint_pk PRIMARY KEY,
    mensagem             varchar(400),
    mensagem_dependente  varchar(400)
);

-- Message templates (subject and body with <PLACEHOLDERS>).
CREATE TABLE kavro.auto_texto (
    id_auto_texto  numeric(12) NOT NULL CONSTRAINT auto_texto_pk PRIMARY KEY,
    descricao      varchar(100) NOT NULL,
    assunto        varchar(255),
    mensagem       text
);

-- Notification processes; remetente_default is the preferred sender of a process.
CREATE TABLE kavro.processo_notificacao (
    id_processo_notificacao  numeric(12) NOT NULL CONSTRAINT processo_notificacao_pk PRIMARY KEY,
    descricao                varchar(100) NOT NULL,
    remetente_default        varchar(255),
    ativo                    numeric(1) DEFAULT 1 NOT NULL
);

------------------------------------------------------------------------------------------------------------------
-- kavro_fis: companies and accounting
------------------------------------------------------------------------------------------------------------------

CREATE TABLE kavro_fis.empresa (
    codigo_empresa                 numeric(4) NOT NULL CONSTRAINT empresa_pk PRIMARY KEY,
    razao_social                   varchar(100) NOT NULL,
    nome_fantasia                  varchar(60),
    cnpj                           varchar(18),
    endereco                       varchar(100),
    numero                         varchar(10),
    bairro                         varchar(60),
    cidade                         varchar(60),
    uf                             varchar(2),
    cep                            varchar(9),
    fone                           varchar(20),
    logotipo                       bytea,                -- logo image for tickets and reports
    -- mail settings of the company (release notifications)
    smtp                           varchar(100),         -- mail server host
    pop3                           numeric(5),           -- POP3 port
    porta                          numeric(5),           -- SMTP port
    mail_faturamento_saida         varchar(255),         -- sender address
    senha_faturamento              varchar(100),         -- server password, only when the server asks for one
    possui_conexao_segura_ssl      numeric(1) DEFAULT 0,
    utiliza_autenticacao_servidor  numeric(1) DEFAULT 0,
    gravar_senha_autenticacao      numeric(1) DEFAULT 0
);

-- Kavro users: default company and the insert/update/delete restrictions (1 = not allowed).
CREATE TABLE kavro.usuario (
    username               varchar(63) NOT NULL CONSTRAINT usuario_pk PRIMARY KEY,
    nome                   varchar(100),
    codigo_empresa_padrao  numeric(4) CONSTRAINT usuario_empresa_padrao_fk REFERENCES kavro_fis.empresa,
    no_insert              numeric(1) DEFAULT 0 CONSTRAINT usuario_no_insert_ck CHECK (no_insert IN (0, 1)),
    no_update              numeric(1) DEFAULT 0 CONSTRAINT usuario_no_update_ck CHECK (no_update IN (0, 1)),
    no_delete              numeric(1) DEFAULT 0 CONSTRAINT usuario_no_delete_ck CHECK (no_delete IN (0, 1))
);

-- Companies a user may work with.
CREATE TABLE kavro.usuario_empresa (
    username        varchar(63) NOT NULL CONSTRAINT usuario_empresa_usuario_fk REFERENCES kavro.usuario,
    codigo_empresa  numeric(4) NOT NULL CONSTRAINT usuario_empresa_empresa_fk REFERENCES kavro_fis.empresa,
    CONSTRAINT usuario_empresa_pk PRIMARY KEY (username, codigo_empresa)
);

-- Notification queue; rows with enviado = 0 are sent by the mail service of the host system.
CREATE SEQUENCE kavro.sq_notificacao;
CREATE TABLE kavro.notificacao (
    id_notificacao           numeric(12) NOT NULL CONSTRAINT notificacao_pk PRIMARY KEY,
    id_processo_notificacao  numeric(12) NOT NULL
                             CONSTRAINT notificacao_processo_fk REFERENCES kavro.processo_notificacao,
    data_criacao             timestamp(0) DEFAULT date_trunc('day', kavro.hora_planta()) NOT NULL,
    usuario_criacao          varchar(63),
    tipo                     varchar(1) DEFAULT 'E' NOT NULL,   -- E = e-mail
    remetente                varchar(255),
    destinatario             varchar(4000),
    assunto                  varchar(255),
    mensagem                 text,
    enviado                  numeric(1) DEFAULT 0 NOT NULL CONSTRAINT notificacao_enviado_ck CHECK (enviado IN (0, 1)),
    data_envio               timestamp(0),
    tabela                   varchar(60),
    chave                    numeric(12),
    codigo_empresa           numeric(4) CONSTRAINT notificacao_empresa_fk REFERENCES kavro_fis.empresa
);
CREATE INDEX notificacao_pendente_ix ON kavro.notificacao (id_processo_notificacao) WHERE enviado = 0;

-- Chart of accounts and the documents waiting for on-line accounting.
CREATE TABLE kavro_fis.plano_conta (
    codigo_empresa  numeric(4) NOT NULL CONSTRAINT plano_conta_empresa_fk REFERENCES kavro_fis.empresa,
    conta           varchar(20) NOT NULL,
    descricao       varchar(100) NOT NULL,
    analitica       numeric(1) DEFAULT 1 NOT NULL,   -- only analytic accounts take entries
    ativa           numeric(1) DEFAULT 1 NOT NULL,
    CONSTRAINT plano_conta_pk PRIMARY KEY (codigo_empresa, conta)
);

CREATE TABLE kavro_fis.contabilizacao_pendente (
    id_contabilizacao  numeric(12) NOT NULL CONSTRAINT contabilizacao_pendente_pk PRIMARY KEY,
    codigo_empresa     numeric(4) NOT NULL CONSTRAINT contabilizacao_pendente_empresa_fk REFERENCES kavro_fis.empresa,
    data               timestamp(0) NOT NULL,
    chave              varchar(60),
    especie            varchar(10),
    documento          varchar(30),
    conta_debito       varchar(20),
    conta_credito      varchar(20),
    valor              numeric(15, 2),
    contabilizado      numeric(1) DEFAULT 0 NOT NULL
);
CREATE INDEX contabilizacao_pendente_empresa_ix ON kavro_fis.contabilizacao_pendente (codigo_empresa)
    WHERE contabilizado = 0;

-- Accounting inconsistencies. Private to the database session that recorded them (as a temporary table would
-- be): the rows carry the backend's process id and the view shows and deletes only the session's own rows.
CREATE TABLE kavro_fis.inconsistencia_contabilizacao_sessao (
    id_inconsistencia  bigint GENERATED ALWAYS AS IDENTITY CONSTRAINT inconsistencia_contabilizacao_sessao_pk PRIMARY KEY,
    sessao             integer DEFAULT pg_backend_pid() NOT NULL,
    codigo_empresa     numeric(4),
    data               timestamp(0),
    chave              varchar(60),
    especie            varchar(10),
    documento          varchar(30),
    descricao_erro     text
);
CREATE INDEX inconsistencia_contabilizacao_sessao_ix ON kavro_fis.inconsistencia_contabilizacao_sessao (sessao);

CREATE VIEW kavro_fis.inconsistencia_contabilizacao WITH (security_barrier) AS
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM kavro_fis.inconsistencia_contabilizacao_sessao
 WHERE sessao = pg_backend_pid()
WITH LOCAL CHECK OPTION;

------------------------------------------------------------------------------------------------------------------
-- kavro_mat: states
------------------------------------------------------------------------------------------------------------------

CREATE TABLE kavro_mat.estado (
    uf    varchar(2) NOT NULL CONSTRAINT estado_pk PRIMARY KEY,   -- "." = not informed
    nome  varchar(60) NOT NULL
);

------------------------------------------------------------------------------------------------------------------
-- kavro_ven / kavro_rh: entities, e-mail addresses, staff
------------------------------------------------------------------------------------------------------------------

-- People and companies the system deals with (customers, drivers, employees).
CREATE TABLE kavro_ven.entidade (
    id_entidade  numeric(12) NOT NULL CONSTRAINT entidade_pk PRIMARY KEY,
    nome         varchar(100) NOT NULL,
    cpf_cnpj     varchar(18),
    tipo_pessoa  varchar(1) DEFAULT 'F' NOT NULL CONSTRAINT entidade_tipo_pessoa_ck CHECK (tipo_pessoa IN ('F', 'J'))
);

-- E-mail addresses of an entity; tipo_mail 'PE' = personal work address (notifications), others free.
CREATE TABLE kavro_ven.entidade_email (
    id_entidade  numeric(12) NOT NULL CONSTRAINT entidade_email_entidade_fk REFERENCES kavro_ven.entidade,
    email        varchar(255) NOT NULL,
    tipo_mail    varchar(2) NOT NULL,
    CONSTRAINT entidade_email_pk PRIMARY KEY (id_entidade, tipo_mail, email)
);

CREATE TABLE kavro_rh.funcionario (
    codigo_funcionario              numeric(12) NOT NULL CONSTRAINT funcionario_pk PRIMARY KEY,
    id_entidade                     numeric(12) NOT NULL
                                    CONSTRAINT funcionario_entidade_fk REFERENCES kavro_ven.entidade
                                    CONSTRAINT funcionario_entidade_uk UNIQUE,
    nome                            varchar(100) NOT NULL,
    username                        varchar(63),   -- database user of the employee
    codigo_empresa                  numeric(4) CONSTRAINT funcionario_empresa_fk REFERENCES kavro_fis.empresa,
    libera_carregamento_divergente  numeric(1) DEFAULT 0 NOT NULL
                                    CONSTRAINT funcionario_libera_ck CHECK (libera_carregamento_divergente IN (0, 1))
);
CREATE INDEX funcionario_username_ix ON kavro_rh.funcionario (username);

-- codigo_funcionario is the superior of codigo_subordinado.
CREATE TABLE kavro_rh.funcionario_subordinado (
    codigo_funcionario  numeric(12) NOT NULL CONSTRAINT funcionario_subordinado_superior_fk REFERENCES kavro_rh.funcionario,
    codigo_subordinado  numeric(12) NOT NULL
                        CONSTRAINT funcionario_subordinado_subordinado_fk REFERENCES kavro_rh.funcionario (codigo_funcionario),
    CONSTRAINT funcionario_subordinado_pk PRIMARY KEY (codigo_funcionario, codigo_subordinado),
    CONSTRAINT funcionario_subordinado_ck CHECK (codigo_funcionario <> codigo_subordinado)
);
CREATE INDEX funcionario_subordinado_sub_ix ON kavro_rh.funcionario_subordinado (codigo_subordinado);

------------------------------------------------------------------------------------------------------------------
-- kavro_fro: fleet
------------------------------------------------------------------------------------------------------------------

-- Fleet types; limits greater than 0 replace the sales parameters' divergence limits.
CREATE TABLE kavro_fro.tipo_frota (
    codigo_tipo                 numeric(6) NOT NULL CONSTRAINT tipo_frota_pk PRIMARY KEY,
    descricao                   varchar(60) NOT NULL,
    peso_maximo_frota_balancao  numeric(14, 3),
    peso_minimo_frota_balancao  numeric(14, 3)
);

CREATE TABLE kavro_fro.marca (
    codigo_marca  numeric(6) NOT NULL CONSTRAINT marca_pk PRIMARY KEY,
    descricao     varchar(60) NOT NULL
);

CREATE TABLE kavro_fro.proprietario (
    codigo_proprietario  numeric(8) NOT NULL CONSTRAINT proprietario_pk PRIMARY KEY,
    descricao            varchar(100) NOT NULL,
    cpf_cnpj             varchar(18)
);

-- Vehicle register; several rows may share a plate; ativo_inativo 'A' active, 'I' inactive.
CREATE TABLE kavro_fro.equipamento (
    codigo_equipamento     numeric(8) NOT NULL CONSTRAINT equipamento_pk PRIMARY KEY,
    descricao              varchar(100),
    numero_placa           varchar(10),
    uf_placa               varchar(2),
    tara_kg                numeric(14, 3),
    capacidade_carga       numeric(14, 3),
    ativo_inativo          varchar(1) DEFAULT 'A' NOT NULL CONSTRAINT equipamento_ativo_ck CHECK (ativo_inativo IN ('A', 'I')),
    codigo_tipo            numeric(6) CONSTRAINT equipamento_tipo_frota_fk REFERENCES kavro_fro.tipo_frota,
    codigo_marca           numeric(6) CONSTRAINT equipamento_marca_fk REFERENCES kavro_fro.marca,
    codigo_proprietario    numeric(8) CONSTRAINT equipamento_proprietario_fk REFERENCES kavro_fro.proprietario,
    id_entidade_motorista  numeric(12) CONSTRAINT equipamento_motorista_fk REFERENCES kavro_ven.entidade
);
-- Plate look-ups: blanks removed (detail screen), blanks and dashes removed (weighing list).
CREATE INDEX equipamento_placa_ix ON kavro_fro.equipamento (replace(numero_placa, ' ', ''));
CREATE INDEX equipamento_placa_limpa_ix ON kavro_fro.equipamento (replace(replace(numero_placa, ' ', ''), '-', ''));
CREATE INDEX equipamento_tipo_ix ON kavro_fro.equipamento (codigo_tipo);
