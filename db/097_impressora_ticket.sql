-- The workstation's ticket printer: the print queue (CUPS) the list's ticket button prints to without a dialog;
-- empty, the print dialog as before.

SET ROLE :"kavro_owner";

ALTER TABLE kavro_pcp.parametro_balanca ADD COLUMN impressora_ticket varchar(127);

COMMENT ON COLUMN kavro_pcp.parametro_balanca.impressora_ticket IS
    'Print queue of the weighing tickets of this workstation; empty: the print dialog';

