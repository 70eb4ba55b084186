-- use [Pezvan]
BEGIN;
UPDATE morajeat SET r_azad=-200,r_bimar=0,r_bimeh=0,r_mabeh=0,r_pezeshk=0
,r_takhfif=0,r_bed=-200,r_bes=-200,code_pay=4,code_bimar=101
,code_bimeh=2,code_bakhsh=2,code_pezeshk=6,tedad_darman=1,code_darman=7
,r_yaraneh=0,r_mokammel=0
WHERE code_morajeh=12;
UPDATE morajeat SET r_azad=1234.5678,r_bimar=0,r_bimeh=0,r_mabeh=0,r_pezeshk=0
,r_takhfif=0,r_bed=1234.5678,r_bes=1234.5678,code_pay=3,code_bimar=101
,code_bimeh=2,code_bakhsh=2,code_pezeshk=6,tedad_darman=1,code_darman=7
,r_yaraneh=0,r_mokammel=0
WHERE code_morajeh=11;
UPDATE morajeat SET r_azad=0.0001,r_bimar=0,r_bimeh=0,r_mabeh=0,r_pezeshk=0
,r_takhfif=0,r_bed=0.0001,r_bes=0.0001,code_pay=NULL,code_bimar=100
,code_bimeh=2,code_bakhsh=2,code_pezeshk=6,tedad_darman=1,code_darman=7
,r_yaraneh=0,r_mokammel=0
WHERE code_morajeh=10;
UPDATE morajeat SET r_azad=99999999999.9999,r_bimar=0,r_bimeh=0,r_mabeh=0,r_pezeshk=0
,r_takhfif=0,r_bed=99999999999.9999,r_bes=99999999999.9999,code_pay=1,code_bimar=100
,code_bimeh=2,code_bakhsh=1,code_pezeshk=5,tedad_darman=1,code_darman=7
,r_yaraneh=0,r_mokammel=0
WHERE code_morajeh=9;
UPDATE morajeat SET r_azad=99999999999.9999,r_bimar=0,r_bimeh=0,r_mabeh=0,r_pezeshk=0
,r_takhfif=0,r_bed=99999999999.9999,r_bes=99999999999.9999,code_pay=1,code_bimar=101
,code_bimeh=2,code_bakhsh=1,code_pezeshk=5,tedad_darman=1,code_darman=7
,r_yaraneh=0,r_mokammel=0
WHERE code_morajeh=8;
UPDATE morajeat SET r_azad=99999999999.9999,r_bimar=0,r_bimeh=0,r_mabeh=0,r_pezeshk=0
,r_takhfif=0,r_bed=99999999999.9999,r_bes=99999999999.9999,code_pay=1,code_bimar=100
,code_bimeh=2,code_bakhsh=1,code_pezeshk=5,tedad_darman=1,code_darman=7
,r_yaraneh=0,r_mokammel=0
WHERE code_morajeh=7;
UPDATE morajeat SET r_azad=99999999999.9999,r_bimar=0,r_bimeh=0,r_mabeh=0,r_pezeshk=0
,r_takhfif=0,r_bed=99999999999.9999,r_bes=99999999999.9999,code_pay=1,code_bimar=101
,code_bimeh=2,code_bakhsh=1,code_pezeshk=5,tedad_darman=1,code_darman=7
,r_yaraneh=0,r_mokammel=0
WHERE code_morajeh=6;
UPDATE morajeat SET r_azad=99999999999.9999,r_bimar=0,r_bimeh=0,r_mabeh=0,r_pezeshk=0
,r_takhfif=0,r_bed=99999999999.9999,r_bes=99999999999.9999,code_pay=1,code_bimar=100
,code_bimeh=2,code_bakhsh=1,code_pezeshk=5,tedad_darman=1,code_darman=7
,r_yaraneh=0,r_mokammel=0
WHERE code_morajeh=5;
UPDATE morajeat SET r_azad=99999999999.9999,r_bimar=0,r_bimeh=0,r_mabeh=0,r_pezeshk=0
,r_takhfif=0,r_bed=99999999999.9999,r_bes=99999999999.9999,code_pay=1,code_bimar=101
,code_bimeh=2,code_bakhsh=1,code_pezeshk=5,tedad_darman=1,code_darman=7
,r_yaraneh=0,r_mokammel=0
WHERE code_morajeh=4;
UPDATE morajeat SET r_azad=99999999999.9999,r_bimar=0,r_bimeh=0,r_mabeh=0,r_pezeshk=0
,r_takhfif=0,r_bed=99999999999.9999,r_bes=99999999999.9999,code_pay=1,code_bimar=100
,code_bimeh=2,code_bakhsh=1,code_pezeshk=5,tedad_darman=1,code_darman=7
,r_yaraneh=0,r_mokammel=0
WHERE code_morajeh=3;
UPDATE morajeat SET r_azad=99999999999.9999,r_bimar=0,r_bimeh=0,r_mabeh=0,r_pezeshk=0
,r_takhfif=0,r_bed=99999999999.9999,r_bes=99999999999.9999,code_pay=1,code_bimar=101
,code_bimeh=2,code_bakhsh=1,code_pezeshk=5,tedad_darman=1,code_darman=7
,r_yaraneh=0,r_mokammel=0
WHERE code_morajeh=2;
UPDATE morajeat SET r_azad=99999999999.9999,r_bimar=0,r_bimeh=0,r_mabeh=0,r_pezeshk=0
,r_takhfif=0,r_bed=99999999999.9999,r_bes=99999999999.9999,code_pay=1,code_bimar=100
,code_bimeh=2,code_bakhsh=1,code_pezeshk=5,tedad_darman=1,code_darman=7
,r_yaraneh=0,r_mokammel=0
WHERE code_morajeh=1;
DELETE FROM morajeat WHERE code_morajeh=501;
DELETE FROM morajeat WHERE code_morajeh=505;
COMMIT;
